#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// A command that file managers offer on files or folders of some types: "Open With
// Larrow" on pictures, "Pennorr" on folders. It is offered beside the user's own
// choice of program, never in its place.
struct Verb {
    QString id;          // names the desktop entry: "<id>.desktop"
    QString name;        // the menu entry's text
    QString program;     // the program's full path; it gets the file as one argument
    QStringList mimeTypes;

    bool operator==(const Verb &) const = default;
};

class Associations {
public:
    virtual ~Associations() = default;
    // Offers the verb on its types; a verb offered already as it stands is left alone.
    // False when it could not be written.
    virtual bool addVerb(const Verb &verb) = 0;
};

// The desktop entry of a verb: the program quoted by the Desktop Entry rules, then %f,
// so that a file arrives as one argument whatever its name holds.
QString desktopEntryText(const Verb &verb);
// A program path as one argument of an Exec line, quoted where needed.
QString execArgument(const QString &program);
// The text of a mimeapps.list with the entry added to the "Added Associations" of each
// type, after any there already; the defaults and every other line stay as they are.
QString withAddedAssociations(const QString &mimeApps, const QString &desktopFile, const QStringList &mimeTypes);

// Desktop entries in the user's applications folder and associations in the user's
// mimeapps.list, as the freedesktop.org specifications place them.
class RealAssociations : public Associations {
public:
    // applicationsFolder: where the entries go ($XDG_DATA_HOME/applications);
    // mimeAppsList: the user's list ($XDG_CONFIG_HOME/mimeapps.list).
    RealAssociations(QString applicationsFolder, QString mimeAppsList);
    bool addVerb(const Verb &verb) override;

private:
    QString m_applications;
    QString m_mimeApps;
};

}  // namespace platform
