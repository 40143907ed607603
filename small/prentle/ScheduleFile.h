#pragma once

#include <QString>
#include <optional>

// The file that the schedule viewer shows and how its bytes become the text shown.
namespace small {

// The schedule file that the diary writes when it closes: "UserFiles\schedule.txt"
// under the program folder, whatever the case of its name.
QString scheduleFilePath();

// The width of the schedule's lines: the diary writes its header 87 characters wide.
constexpr int kScheduleColumns = 87;

// The most of a file that is shown: a schedule is a few kilobytes, and a file of any
// size or content must still open at once.
constexpr qint64 kMaxShownBytes = 1 << 20;

// The text shown for a file: UTF-16 or UTF-32 where it begins with the byte-order mark
// of one, else UTF-8, or Windows-1252 where it is not valid UTF-8; line ends of any
// kind as line breaks; control bytes as U+FFFD, so that binary bytes show
// as marks. A longer file shows its first maxBytes (up to a line end where there is
// one) and a last line that says so. Nothing when the file cannot be read.
std::optional<QString> viewedText(const QString &path, qint64 maxBytes = kMaxShownBytes);

}  // namespace small
