// The quick contact viewer over a sandbox database: its list, filters, stepping,
// Details page and the hand-over to the contact viewer.
#include "testutils.h"

#include "contactview/FrmHaskel.h"

#include "common/db/Database.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "platform/Components.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using contactview::FrmHaskel;

class CardViewer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DataPath READ dataPath WRITE setDataPath)
public:
    static inline QList<int> ids;
    QString dataPath() const { return m_path; }
    void setDataPath(const QString &p) { m_path = p; }
    Q_INVOKABLE bool FindByPersonID(int id)
    {
        ids << id;
        return true;
    }

private:
    QString m_path;
};

class tst_FrmHaskel : public QObject {
    Q_OBJECT

private slots:
    void load();
    void filters_data();
    void filters();
    void detailsFollowOnlySomeFilters();
    void steppingAtTheEnds();
    void pagesAndSelect();
};

namespace {

struct Contacts {
    qint64 ann1, ann2, bea, dora;
    Contacts()
    {
        const db::DatabasePtr d = db::openUserDatabase();
        const auto add = [&d](const QStringList &v) {
            QSqlQuery q(d->sql());
            q.prepare("INSERT INTO cnt_main (First, Last, Name, category1, category2, h_city, Company, Priority, "
                      "h_add1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (const QString &x : v)
                q.addBindValue(x.isEmpty() ? QVariant() : QVariant(x));
            q.exec();
            return q.lastInsertId().toLongLong();
        };
        ann1 = add({"Ann", "Smith", "Ann Smith", "Family", "Parents", "London", "Acme", "1", "1 Main St"});
        ann2 = add({"Ann", "Smith", "Ann Smith", "Work", "Clients", "Paris", "Smith [UK]", "2", ""});
        bea = add({"Bea", "Bell", "Bea Bell", "Book club", "", "London", "Bakery", "3", ""});
        dora = add({"Dora", "O'Neil", "Dora O'Neil", "Friends", "School", "Glasgow", "B*", "4", ""});
    }
};

QStringList rows(const FrmHaskel &w)
{
    QStringList out;
    for (int r = 0; r < w.Data1->recordCount(); ++r)
        out << w.Data1->valueAt(r, w.Data1->fieldIndex("Name")).toString();
    return out;
}

void pick(QComboBox *combo, const QString &text)
{
    combo->setFocus();
    QApplication::processEvents();
    const int at = combo->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    combo->setCurrentIndex(at > 0 ? at - 1 : 1);
    QTest::keyClick(combo, at > 0 ? Qt::Key_Down : Qt::Key_Up);
}

}  // namespace

void tst_FrmHaskel::load()
{
    testing::Sandbox box;
    Contacts c;
    FrmHaskel w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Haskel Olvane Contacts"));
    QCOMPARE(rows(w), (QStringList{"Ann Smith", "Ann Smith", "Bea Bell", "Dora O'Neil"}));
    const QList<QPair<const char *, int>> widths = {{"FIRST", 1300}, {"LAST", 1300}, {"COMPANY", 2400}, {"H_CITY", 1400}};
    int shown = 0;
    for (int col = 1; col < w.Grid1->Cols(); ++col)
        shown += w.Grid1->ColHidden(col) ? 0 : 1;
    QCOMPARE(shown, 4);
    for (const auto &[field, width] : widths)
        QCOMPARE(w.Grid1->ColWidth(w.Grid1->ColIndex(field)), width);
    QCOMPARE(w.dxColorBtn2->text(), QStringLiteral("Ann Smith"));
    QCOMPARE(w.lblcompany->text(), QStringLiteral("Acme - "));
    QCOMPARE(w.lblcat1->text(), QStringLiteral("Family - Parents"));
    QCOMPARE(w.lblhadd->text(), QStringLiteral("1 Main St    London    "));
    QCOMPARE(w.lblpriority->text(), QStringLiteral("1"));
    QCOMPARE(w.dbccity->geometry().x(), w.Grid1->cellGeometry(1, w.Grid1->ColIndex("h_city")).x());
}

void tst_FrmHaskel::filters_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("first name picked") << "cmbfl" << "Ann" << true << QStringList{"Ann Smith", "Ann Smith"};
    QTest::newRow("part of a first name") << "cmbfl" << "An" << false << QStringList{};
    QTest::newRow("last name with an apostrophe") << "cmblf" << "O'Neil" << false << QStringList{"Dora O'Neil"};
    QTest::newRow("B* as a category") << "dbccat" << "B*" << false << QStringList{"Bea Bell"};
    QTest::newRow("B* as a first name") << "cmbfl" << "B*" << false << QStringList{};
    QTest::newRow("company B* picked") << "dbccompny" << "B*" << true << QStringList{"Dora O'Neil"};
    QTest::newRow("company with brackets picked") << "dbccompny" << "Smith [UK]" << true << QStringList{"Ann Smith"};
    QTest::newRow("no match") << "dbccity" << "Rome" << false << QStringList{};
}

void tst_FrmHaskel::filters()
{
    QFETCH(QString, combo);
    QFETCH(QString, text);
    QFETCH(bool, picked);
    QFETCH(QStringList, names);
    testing::Sandbox box;
    Contacts c;
    FrmHaskel w;
    w.show();
    auto *f = testing::control<ui::DataCombo>(&w, combo);
    if (picked) {
        pick(f, text);
    } else {
        f->setFocus();
        f->lineEdit()->selectAll();
        QTest::keyClicks(f, text);
    }
    QCOMPARE(rows(w), names);
    QTest::mouseClick(w.ssrefresh, Qt::LeftButton);
    QCOMPARE(rows(w).size(), 4);
    QVERIFY(f->currentText().isEmpty());
}

void tst_FrmHaskel::detailsFollowOnlySomeFilters()
{
    testing::Sandbox box;
    Contacts c;
    FrmHaskel w;
    w.show();
    pick(w.dbccity, "Glasgow");
    QCOMPARE(rows(w), QStringList{"Dora O'Neil"});
    QCOMPARE(w.dxColorBtn2->text(), QStringLiteral("Ann Smith"));
    pick(w.dbccompny, "Bakery");
    QCOMPARE(w.dxColorBtn2->text(), QStringLiteral("Bea Bell"));
}

void tst_FrmHaskel::steppingAtTheEnds()
{
    testing::Sandbox box;
    Contacts c;
    FrmHaskel w;
    w.show();
    QTest::mouseClick(w.ssprevious, Qt::LeftButton);
    QCOMPARE(box.prompts.messages(), QStringList{"You are on the first record"});
    QCOMPARE(box.prompts.asked[0].title, QStringLiteral("Olvane Suite"));
    QCOMPARE(box.prompts.asked[0].icon, platform::Prompts::Icon::Exclamation);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w.ssnext, Qt::LeftButton);
    QCOMPARE(w.dxColorBtn2->text(), QStringLiteral("Dora O'Neil"));
    QTest::mouseClick(w.ssnext, Qt::LeftButton);
    QCOMPARE(box.prompts.messages().last(), QStringLiteral("You are on the last record"));
    QCOMPARE(w.dxColorBtn2->text(), QStringLiteral("Dora O'Neil"));
    // An empty list gives the same messages and nothing else.
    w.dbccity->setFocus();
    QTest::keyClicks(w.dbccity, "Nowhere");
    QTest::mouseClick(w.ssnext, Qt::LeftButton);
    QTest::mouseClick(w.ssprevious, Qt::LeftButton);
    QCOMPARE(box.prompts.messages().mid(2), (QStringList{"You are on the last record", "You are on the first record"}));
    QCOMPARE(w.dxColorBtn2->text(), QStringLiteral("Dora O'Neil"));
}

void tst_FrmHaskel::pagesAndSelect()
{
    testing::Sandbox box;
    Contacts c;
    CardViewer::ids.clear();
    platform::setComponentMaker([](const QString &, QWidget *) -> QObject * { return new CardViewer; });
    FrmHaskel w;
    w.show();
    QTest::mouseClick(w.dxColorBtn2, Qt::LeftButton);
    QVERIFY(w.SSFrame2->isVisible() && !w.SSFrame1->isVisible() && w.dxColorBtn1->isVisible());
    QVERIFY(!w.ssrefresh->isVisible());
    QVERIFY(w.dxColorBtn2->styleSheet().contains(QColor(192, 255, 192).name()));
    QTest::mouseClick(w.dxColorBtn1, Qt::LeftButton);
    QVERIFY(w.SSFrame1->isVisible() && !w.dxColorBtn1->isVisible() && w.ssrefresh->isVisible());
    QVERIFY(w.dxColorBtn2->styleSheet().contains(QColor(224, 224, 224).name()));
    // The second of the two of one name: its own card.
    QTest::mouseClick(w.ssnext, Qt::LeftButton);
    QTest::mouseClick(w.CSelect, Qt::LeftButton);
    QCOMPARE(CardViewer::ids, QList<int>{int(c.ann2)});
    QTest::keyClick(w.Grid1, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    platform::setComponentMaker({});
}

QTEST_MAIN(tst_FrmHaskel)
#include "tst_FrmHaskel.moc"
