#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

class Registry;

// One person of the user's own address book, as a vCard gives it: the fields that the
// windows show of a contact kept outside the suite's database.
struct ContactCard {
    QString fullName;
    QString firstName;
    QString lastName;
    QString company;
    QString categories;  // the card's categories, joined by ", "

    QString homeStreet;
    QString homeCity;
    QString homeState;
    QString homePostalCode;
    QString homeCountry;
    QString workStreet;
    QString workCity;
    QString workState;
    QString workPostalCode;
    QString workCountry;

    QString homePhone;
    QString homePhone2;
    QString workPhone;
    QString workPhone2;
    QString workFax;
    QString mobile;

    QString email1;
    QString email2;
    QString webPage;
    QString spouse;

    // The whole address on one line: the street, then city, state and postal code,
    // then the country, each part that is there, separated by ", ".
    QString homeAddress() const;
    QString workAddress() const;
};

// Every card in the text of a .vcf file (vCard 2.1, 3.0 and 4.0): folded lines,
// quoted-printable values, character sets, escapes and the property types. A card
// without a formatted name is named from its name parts. Text that holds no card
// gives none.
QList<ContactCard> parseVCards(const QByteArray &data);

// The contacts that the user keeps outside the suite's database.
class Contacts {
public:
    virtual ~Contacts() = default;
    // The contacts in a lasting order; none where the user keeps none.
    virtual QList<ContactCard> contacts() = 0;
};

// The vCard files (*.vcf) of the user's contacts folder, in name order, each card in
// the order its file holds them. The folder is a setting: the value "Folder" of the
// key "Software\Olvane\Contacts" of the current user; without it there are no
// contacts. Files too large to be an address book are passed over.
class RealContacts : public Contacts {
public:
    explicit RealContacts(const Registry &registry);
    QList<ContactCard> contacts() override;

    static QString folderKey();
    static QString folderValue();

private:
    const Registry &m_registry;
};

}  // namespace platform
