/*
 * Writes typed values to the registry service and keeps the details of the last reported error in
 * globals. Set_Value() makes sure the key exists through Query_Key() and Set_Key(), then stores
 * the data in the form its type asks for. The second half describes the suite's programs as file
 * manager entries. OfferExplorerVerbs() asks the user about them, remembers the answer in the
 * registry and adds the entries after a yes.
 */
#include "regModule.h"

#include "photoModule.h"

#include "platform/Services.h"

namespace photoviewer {

// Report_Error() fills these four together. A successful call does not reset them, so read them
// only after a function has returned false.
bool RegErrorOccurred = false;
qint32 RegErrorNumber = 0;
QString RegErrorWhere;
QString RegErrorText;

namespace {

platform::Registry &registry()
{
    return platform::services().registry();
}

// The program of the suite, beside the running one.
QString suiteProgram(const QString &name)
{
    const platform::Paths &paths = platform::services().paths();
    const QString found = paths.programFile(name);
    // When the program is not found, the result is the path it would have in the programs folder,
    // so a verb still gets a full path and not an empty one.
    return found.isEmpty() ? paths.programsDir() + QLatin1Char('/') + name : found;
}

}  // namespace

QString registryErrorText(qint32 code)
{
    switch (code) {
    case 1: return QStringLiteral("Error with database.");
    case 2: return QStringLiteral("The key specified is invalid or cannot be found.");
    case 3: return QStringLiteral("Cannot open specified key.");
    case 4: return QStringLiteral("Cannot read specified key.");
    case 5: return QStringLiteral("Cannot write to specified key.");
    case 6: return QStringLiteral("Out of memory while performing registry task.");
    case 7: return QStringLiteral("The parameter specified is invalid.");
    case 8: return QStringLiteral("Access was denied.");
    case 87: return QStringLiteral("The parameters specified is invalid.");
    case 259: return QStringLiteral("There are no more items to return.");
    default: return QStringLiteral("Error performing task on the Registry.");
    }
}

// With fromTable set, the text comes from registryErrorText() and description is ignored. A number
// outside the table gets the general sentence.
void Report_Error(qint32 number, const QString &where, const QString &description, bool fromTable)
{
    RegErrorOccurred = true;
    RegErrorNumber = number;
    RegErrorWhere = where;
    RegErrorText = fromTable ? registryErrorText(number) : description;
}

bool Set_Key(platform::Registry::Root root, const QString &subKey)
{
    if (subKey.isEmpty()) {
        Report_Error(87, QStringLiteral("Reg.Set_Key\r\n\r\n"), QString(), true);
        return false;
    }
    // Writing an empty value with an empty name brings the key into being. The check before it
    // keeps an existing key's unnamed value from being overwritten.
    if (!registry().keyExists(root, subKey))
        registry().setValue(root, subKey, QString(), QString());
    return true;
}

bool Set_Value(platform::Registry::Root root, const QString &subKey, const QString &valueName, QVariant &data, int type)
{
    if (!Query_Key(root, subKey) && !Set_Key(root, subKey)) {
        // Set_Key() has already reported the failure. This reports the same number again, so that
        // RegErrorWhere names the function the caller used: an empty subKey ends as 87 under
        // Reg.Set_Value.
        Report_Error(RegErrorNumber, QStringLiteral("Reg.Set_Value\r\n\r\n"), QString(), true);
        return false;
    }
    switch (type) {
    case REG_SZ:
        registry().setValue(root, subKey, valueName, data.toString());
        break;
    case REG_NONE:
    case REG_BINARY:
        // data is the caller's own variable and comes back changed, with a null character added.
        // "ab" is stored as three bytes, and passing the same variable again adds another null.
        data = data.toString() + QChar(0);
        registry().setValue(root, subKey, valueName, data.toString().toUtf8());
        break;
    case REG_DWORD:
        registry().setValue(root, subKey, valueName, data.toInt());
        break;
    default:
        break;
    }
    return true;
}

bool Query_Key(platform::Registry::Root root, const QString &subKey)
{
    return registry().keyExists(root, subKey);
}

platform::Verb LarrowVerb()
{
    // The type names decide which files the entry is meant for. PCX appears under two names
    // because MIME databases differ in what they call it.
    return {QStringLiteral("olvane-larrow-open"),
            QStringLiteral("Open With Larrow"),
            suiteProgram(QStringLiteral("Larrow")),
            {QStringLiteral("image/jpeg"), QStringLiteral("image/png"), QStringLiteral("image/gif"),
             QStringLiteral("image/bmp"), QStringLiteral("image/tiff"), QStringLiteral("image/webp"),
             QStringLiteral("image/x-tga"), QStringLiteral("image/x-pcx"), QStringLiteral("image/vnd.zbrush.pcx"),
             QStringLiteral("image/x-dcx"), QStringLiteral("image/x-wpg"), QStringLiteral("image/x-portable-bitmap"),
             QStringLiteral("image/x-portable-graymap"), QStringLiteral("image/x-portable-pixmap"),
             QStringLiteral("image/x-portable-anymap"), QStringLiteral("image/vnd.microsoft.icon")}};
}

// The single type inode/directory is the MIME name for a folder, so this entry is for folders, not
// pictures.
platform::Verb PennorVerb()
{
    // The entry's file keeps the name it was first written under, so that an entry
    // written before is replaced, not doubled.
    return {QStringLiteral("olvane-pennorr"), QStringLiteral("Pennor"), suiteProgram(QStringLiteral("Pennor")),
            {QStringLiteral("inode/directory")}};
}

// One stored answer covers the whole list and later calls too, even with other verbs. A verb added
// to a list later therefore follows the earlier answer without a new question.
void OfferExplorerVerbs(const QList<platform::Verb> &verbs)
{
    using platform::Registry;
    platform::Registry &registry = platform::services().registry();
    const QString key = QStringLiteral("Software\\Olvane\\Photos");
    const QString name = QStringLiteral("ExplorerVerbs");
    // A value never written reads as an empty text, and that is what brings up the question.
    QString answer = registry.value(Registry::Root::CurrentUser, key, name).value_or(QVariant()).toString();
    if (answer.isEmpty()) {
        QStringList offered;
        for (const platform::Verb &verb : verbs)
            offered << QStringLiteral("\"%1\"").arg(verb.name);
        const bool yes = platform::services().prompts().message(
                             {QStringLiteral("Do you want %1 in the menus of your file manager, to open pictures and "
                                             "folders with the photo programs?\nYour default programs stay as they are.")
                                  .arg(offered.join(QStringLiteral(" and "))),
                              ProductName(), platform::Prompts::Icon::Question, platform::Prompts::Buttons::YesNo, 1})
                         == platform::Prompts::Answer::Yes;
        answer = yes ? QStringLiteral("yes") : QStringLiteral("no");
        // A no is stored as well. Without it the question would return on each call.
        registry.setValue(Registry::Root::CurrentUser, key, name, answer);
    }
    // Just the exact text "yes" counts as consent; other stored text adds nothing and asks
    // nothing.
    if (answer != QLatin1String("yes"))
        return;
    // Runs on each call after a yes, not only the first, so the entries are added again with the
    // program paths found this time.
    for (const platform::Verb &verb : verbs)
        platform::services().associations().addVerb(verb);
}

}  // namespace photoviewer
