#pragma once

#include <QString>

// The diary's second module: special folders and the action sound.
namespace diary {

// The path of a special folder by its CSIDL number; "" when the shell knows none or
// the folder does not exist (it is not created).
QString GetSpecialFolderPath(int csidl);

// Plays a wave file of the program folder's "UserFiles\Misc\sound" without waiting.
void PlayWaveFile(const QString &path);
// The path of a sound of that folder by its file name ("save.wav", "Cancel.wav").
QString SoundFile(const QString &name);

}  // namespace diary
