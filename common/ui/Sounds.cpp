/*
 * Turns an action into the path of its wave file in the program folder and passes that path to the
 * platform's sound service.
 */
#include "Sounds.h"

#include "platform/Services.h"

namespace ui {

void PlayWaveFile(const QString &path)
{
    platform::services().sound().play(path);
}

// Only the file name depends on the action: ActionSound::Delete gives Del.wav in the sound folder.
QString actionSoundPath(ActionSound sound)
{
    QString name;
    switch (sound) {
    case ActionSound::Add: name = QStringLiteral("Add.wav"); break;
    case ActionSound::Edit: name = QStringLiteral("Edit.wav"); break;
    case ActionSound::Delete: name = QStringLiteral("Del.wav"); break;
    case ActionSound::Save: name = QStringLiteral("save.wav"); break;
    case ActionSound::Cancel: name = QStringLiteral("Cancel.wav"); break;
    }
    return platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/Misc/sound/") + name);
}

void playActionSound(ActionSound sound)
{
    PlayWaveFile(actionSoundPath(sound));
}

}  // namespace ui
