#pragma once

#include <QString>

namespace ui {

// Plays a wave file without waiting; what happens is never reported.
void PlayWaveFile(const QString &path);

// The action sounds under the program folder's UserFiles\Misc\sound.
enum class ActionSound { Add, Edit, Delete, Save, Cancel };
QString actionSoundPath(ActionSound sound);
void playActionSound(ActionSound sound);

}  // namespace ui
