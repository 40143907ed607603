// The floor for opening a picture: a Qt program that decodes the file named on its
// command line with QImageReader and shows it in a label, started the same way as the
// suite's programs.
#include "programs/ProgramMain.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

int main(int argc, char **argv)
{
    return runProgram(argc, argv, "bare", [] {
        QImageReader reader(QCoreApplication::arguments().value(1));
        auto *label = new QLabel;
        label->setWindowTitle("bare");
        label->setScaledContents(true);
        label->setPixmap(QPixmap::fromImage(reader.read()));
        label->resize(1024, 768);
        return label;
    });
}
