#pragma once

#include <QString>

class QSqlRecord;

// The contact viewer's rules that need no window: the thumbnails' sizes and captions,
// the borrowing reminder, the details file and the name of the person's folder.
namespace components::vivaz {

// The size at which a picture of IWidth x IHeight fits a box of VWidth x VHeight
// keeping its proportions, halves rounded to even; nothing changes for an empty
// picture.
void GetAspect(int IWidth, int IHeight, int VWidth, int VHeight, int &AWidth, int &AHeight);
// A photo's caption: its file name up to the first point ("Ann.at.sea.jpg" gives "Ann");
// either separator ends the folder.
QString GetFileTitle(const QString &path);

// Where a borrowing reminder goes: the first of the contact's home and work e-mail
// addresses that is not blank, as stored; empty when there is none.
QString reminderAddress(const QSqlRecord &contact);

// The reminder mail: the household's name in the subject and at the end of the text,
// whose lines end in CR alone.
struct Reminder {
    QString to;
    QString subject;
    QString message;
};
Reminder reminderMail(const QString &address, const QString &senderName);

// The details file of a contact: 25 lines, each ended by CR LF; dates in the short
// form of the user's locale.
QString detailsText(const QSqlRecord &contact);

// A person's name as the one name of a folder and its files: separators, a drive
// colon and control characters become "_"; nothing when no name is left (blank, only
// points and blanks).
QString folderNameFor(const QString &personName);

}  // namespace components::vivaz
