// The picture named on Larrow's command line.
#include "photos/larrow/larrowRules.h"

#include <QTest>

class tst_larrowRules : public QObject {
    Q_OBJECT

private slots:
    void commandLinePicture_data();
    void commandLinePicture();
};

// Together the rows fix the rule: the arguments are joined with single blanks, then one pair of
// surrounding quotes is removed. The order matters, since in "quoted and split" the two quotes sit
// in different arguments and pair up only after joining.
void tst_larrowRules::commandLinePicture_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("picture");
    QTest::newRow("plain") << QStringList{"/home/ann/a.jpg"} << "/home/ann/a.jpg";
    QTest::newRow("blanks in one argument") << QStringList{"/home/ann/My Photos/a b.jpg"}
                                            << "/home/ann/My Photos/a b.jpg";
    QTest::newRow("split at its blanks") << QStringList{"/home/ann/My", "Photos/a", "b.jpg"}
                                         << "/home/ann/My Photos/a b.jpg";
    QTest::newRow("quoted") << QStringList{"\"/home/ann/a.jpg\""} << "/home/ann/a.jpg";
    QTest::newRow("quoted and split") << QStringList{"\"/home/ann/My", "Photos/a.jpg\""} << "/home/ann/My Photos/a.jpg";
    QTest::newRow("only one pair removed") << QStringList{"\"\"/a.jpg\"\""} << "\"/a.jpg\"";
    QTest::newRow("a quote on one side kept") << QStringList{"\"/a.jpg"} << "\"/a.jpg";
    // The one character is both first and last, yet it is no pair and has to stay.
    QTest::newRow("a lone quote") << QStringList{"\""} << "\"";
    QTest::newRow("empty") << QStringList{} << "";
    QTest::newRow("empty quotes") << QStringList{"\"\""} << "";
}

void tst_larrowRules::commandLinePicture()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, picture);
    QCOMPARE(photos::commandLinePicture(arguments), picture);
}

// The rule works on strings alone, so no display or QApplication is needed.
QTEST_GUILESS_MAIN(tst_larrowRules)
#include "tst_larrowRules.moc"
