#include "utility/frame/DocumentBox.h"

#include "testutils.h"

#include <QFile>
#include <QTest>
#include <QTextEdit>

using utility::DocumentBox;

class tst_DocumentBox : public QObject {
    Q_OBJECT

private slots:
    void textInTheEncodingsOfItsWriters_data();
    void textInTheEncodingsOfItsWriters();
};

// A text file is read in UTF-8 where its bytes are, else as Windows-1252, in which
// older programs wrote: a Western letter never turns into a replacement mark.
void tst_DocumentBox::textInTheEncodingsOfItsWriters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9 \xCE\x96\xCF\x89\xCE\xAE") << QString::fromUtf8("Café Ζωή");
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF" "Caf\xC3\xA9") << QString::fromUtf8("Café");
    QTest::newRow("Windows-1252") << QByteArray("Caf\xE9 \x80 5 \x93quoted\x94") << QString::fromUtf8("Café € 5 “quoted”");
}

void tst_DocumentBox::textInTheEncodingsOfItsWriters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    testing::Sandbox sandbox;
    const QString path = sandbox.driveC() + QStringLiteral("/menu.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    DocumentBox box;
    QCOMPARE(box.showFile(path), DocumentBox::Kind::Text);
    QCOMPARE(testing::control<QTextEdit>(&box, "text")->toPlainText(), shown);
}

QTEST_MAIN(tst_DocumentBox)
#include "tst_DocumentBox.moc"
