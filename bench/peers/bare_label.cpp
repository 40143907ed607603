// The floor for a program's start on an X server: a Qt program that shows one label
// and nothing of the suite's.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("bare"));
    label.resize(640, 480);
    label.show();
    return app.exec();
}
