/*
 * Holds the state that the diary's windows share and the procedures they call on it. Most
 * procedures are thin: they pass the work to the database, mail, path, prompt and shell services
 * or to the main frame. The contact functions create a component by name, drive it through Qt's
 * meta-object calls and properties, and tell the user when it reports an error. The date format
 * follows NationalDateFormat at the moment of the call.
 */
#include "Module1.h"

#include "common/frame/UserFolders.h"
#include "diary/frame/MDIForm1.h"
#include "platform/Components.h"
#include "platform/Services.h"

#include <QDateEdit>

namespace diary {

db::DatabasePtr UserDatabase;
QString MessageTitle;
bool NationalDateFormat = false;
bool MergeCategories = false;
Statement ScheduleQuery;
QDate TaskDate;
bool UseTaskDate = false;
QString CallerWindow;

QString UserDatabasePath()
{
    return db::userDatabasePath();
}

db::DatabasePtr OpenUserDatabase()
{
    return db::openUserDatabase();
}

ui::OleColor GetPaletteColour(int entry)
{
    static const ui::OleColor palette[] = {0x800080, 0xC00000, 0xC000C0, 0x800000, 0x4080,   0x8000,
                                           0x4000,   0x400040, 0x808000, 0x80,     0x800000, 0x404080};
    // Entries count from 1 and the array from 0, so entry 1 reads palette[0] and entry 12 the last
    // element.
    return entry >= 1 && entry <= 12 ? palette[entry - 1] : 0;
}

QString GetColourName(ui::OleColor colour, const QString &set)
{
    struct Named {
        ui::OleColor value;
        const char *name;
    };
    static const Named light[] = {
        {0x93C8FD, "Light Orange"}, {0xA3FEEE, "Light Yellow"}, {0xC0FFC0, "Light Green"}, {0xF2CEF9, "Light Pink"},
        {0xFFFF80, "Light Blue"},   {0xFFFFFF, "White"},        {0x80000004, "Light Grey"},
    };
    static const Named dark[] = {
        {0, "Black"}, {0x80, "Brown"}, {0xFF, "Red"}, {0x8080, "Khaki"}, {0xC000, "Green"}, {0x80FFFF, "Yellow"},
        {0xC00000, "Blue"}, {0xC000C0, "Pink"},
    };
    // The same colour can have a name in one set and none in the other: 0xFFFFFF is "White" with
    // "L" but "User" with any other set text. Values are compared whole, so a near shade is also
    // "User".
    const bool lightSet = set == QLatin1String("L");
    const Named *begin = lightSet ? std::begin(light) : std::begin(dark);
    const Named *end = lightSet ? std::end(light) : std::end(dark);
    for (const Named *n = begin; n != end; ++n)
        if (n->value == colour)
            return QString::fromLatin1(n->name);
    return QStringLiteral("User");
}

void SendOutlookMail(const QString &recipient, const QString &subject, const QString &body, const QString &)
{
    platform::MailMessage message;
    message.to = recipient;
    message.subject = subject;
    message.body = body;
    platform::services().mail().send(message);
}

QString DateComboFormat()
{
    return NationalDateFormat ? QStringLiteral("dd MMM-yyyy") : QStringLiteral("MMM-dd-yyyy");
}

void SetDateComboFormat(QDateEdit *dateCombo)
{
    // The box keeps the format it is given here; a later change of NationalDateFormat reaches it
    // only through another call.
    dateCombo->setDisplayFormat(DateComboFormat());
}

bool CreateUserFolders()
{
    return familyframe::userfiles::CreateUserFolders();
}

void OfferSyncProgram()
{
    auto &services = platform::services();
    const QString program = services.paths().programFile(QStringLiteral("\\Olvane Tether.exe"));
    if (program.isEmpty())
        return;
    if (!services.prompts().askYesNo(QStringLiteral("Do you wish to close  Olvane Scheduler and Open Olvane Tether? "),
                                     QString(), platform::Prompts::Icon::None))
        return;
    // This program ends only once the other has started; if the start fails, the user stays here.
    if (services.shell().startProgram(program, {}))
        services.process().exitNow(0);
}

namespace {

// A class of the contacts component; without the component the user is told.
std::unique_ptr<QObject> contactsClass(const char *name)
{
    // The caller owns the object, which is destroyed when its pointer goes out of scope. DataPath
    // is set before the object is handed out, so callers can invoke its methods straight away.
    std::unique_ptr<QObject> object(platform::createComponent(QStringLiteral("ZorerorOvivuv.") + QLatin1String(name)));
    if (!object)
        platform::services().prompts().inform(QStringLiteral("The contacts are not available in this program."),
                                              QStringLiteral("Olvane Scheduler"), platform::Prompts::Icon::Exclamation);
    else
        object->setProperty("DataPath", platform::services().paths().inProgramFolder(QStringLiteral("Vazazuzada.dll")));
    return object;
}

void tellWhyNot(const QObject &object)
{
    // An empty LastError means there is nothing to explain, such as a picker that was simply
    // cancelled, so no message appears.
    const QString why = object.property("LastError").toString();
    if (!why.isEmpty())
        platform::services().prompts().inform(why, QStringLiteral("Olvane Scheduler"), platform::Prompts::Icon::Exclamation);
}

}  // namespace

std::optional<QString> PickPerson()
{
    const auto picker = contactsClass("AddVivaz");
    if (!picker)
        return std::nullopt;
    // Starts as false so that a "show" call that cannot be made counts as no pick. PersonName is
    // read only after a successful pick.
    bool picked = false;
    QMetaObject::invokeMethod(picker.get(), "show", Qt::DirectConnection, Q_RETURN_ARG(bool, picked));
    if (!picked) {
        tellWhyNot(*picker);
        return std::nullopt;
    }
    return picker->property("PersonName").toString();
}

void ShowContact(qint64 id)
{
    const auto viewer = contactsClass("VivazViewer");
    if (!viewer)
        return;
    // As in PickPerson, a call that cannot be made leaves this false and leads to the component's
    // own error text, if it has one.
    bool shown = false;
    QMetaObject::invokeMethod(viewer.get(), "FindByPersonID", Qt::DirectConnection, Q_RETURN_ARG(bool, shown),
                              Q_ARG(int, int(id)));
    if (!shown)
        tellWhyNot(*viewer);
}

void ShowRecordPosition(const db::RecordSource &data)
{
    // Nothing to show creates no frame.
    if (data.recordCount() <= 0 || data.eof())
        return;
    MDIForm1::instance().ShowRecordPosition(data);
}

}  // namespace diary
