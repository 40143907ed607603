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

// Plays the contact viewer component for pagesAndSelect: it keeps the path it is given and writes
// down every id it is asked to find, so the test can compare those ids with the contact the form
// was showing.
class CardViewer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DataPath READ dataPath WRITE setDataPath)
public:
    // Static because the viewer is created inside the component maker and the test holds no
    // pointer to it. The list outlives the objects, so it has to be cleared before a test counts
    // on it.
    static inline QList<int> ids;
    QString dataPath() const { return m_path; }
    void setDataPath(const QString &p) { m_path = p; }
    // Q_INVOKABLE puts the method in the meta-object, so it can be called by name on a plain
    // QObject. It reports success for whatever id it gets.
    Q_INVOKABLE bool FindByPersonID(int id)
    {
        ids << id;
        return true;
    }

private:
    QString m_path;
};

// Each test builds its own Sandbox, then Contacts, then the form, and the order matters: Contacts
// writes through openUserDatabase(), and the rows have to be stored before the form reads them.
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

// Four contacts chosen to trip the filters. Two share the name Ann Smith and differ in id, city
// and company. Dora's company is literally "B*", while Bea has a company and a category that begin
// with B, so a wildcard match and an exact match give different rows.
struct Contacts {
    qint64 ann1, ann2, bea, dora;
    Contacts()
    {
        const db::DatabasePtr d = db::openUserDatabase();
        const auto add = [&d](const QStringList &v) {
            QSqlQuery q(d->sql());
            q.prepare("INSERT INTO cnt_main (First, Last, Name, category1, category2, h_city, Company, Priority, "
                      "h_add1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // An empty string is bound as a null QVariant, so the column is stored as NULL: Bea's
            // category2 and the h_add1 of all but the first contact.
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

// The names the list shows, row by row.
QStringList rows(FrmHaskel &w)
{
    // Starts below the fixed heading rows and finds the column by name, so the result does not
    // depend on where the Name column stands.
    QStringList out;
    const auto *grid = testing::control<ui::DataGrid>(&w, "Grid1");
    const int name = grid->ColIndex("Name");
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        out << grid->TextMatrix(r, name);
    return out;
}

// Chooses an entry as a user would. A combo box sends activated() only for user action, not for
// setCurrentIndex(), so the index is first put on a neighbour and an arrow key makes the last
// step. For entry 2 that is index 1 and Down; for entry 0 it is index 1 and Up, which needs a
// second entry in the list.
void pick(QComboBox *combo, const QString &text)
{
    combo->setFocus();
    // Lets the events that follow the focus change run before the text is looked up in the list.
    QApplication::processEvents();
    const int at = combo->findText(text);
    // A failure here returns from pick() only: the test is marked as failed, but its caller
    // carries on.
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
    auto *Grid1 = testing::control<ui::DataGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    QCOMPARE(w.windowTitle(), QStringLiteral("Haskel Olvane Contacts"));
    QCOMPARE(rows(w), (QStringList{"Ann Smith", "Ann Smith", "Bea Bell", "Dora O'Neil"}));
    const QList<QPair<const char *, int>> widths = {{"FIRST", 1300}, {"LAST", 1300}, {"COMPANY", 2400}, {"H_CITY", 1400}};
    int shown = 0;
    for (int col = 1; col < Grid1->Cols(); ++col)
        shown += Grid1->ColHidden(col) ? 0 : 1;
    QCOMPARE(shown, 4);
    // The headings are asked for in capitals here and as "h_city" further down, so ColIndex has to
    // ignore case.
    for (const auto &[field, width] : widths)
        QCOMPARE(Grid1->ColWidth(Grid1->ColIndex(field)), width);
    QCOMPARE(testing::control<QPushButton>(&w, "dxColorBtn2")->text(), QStringLiteral("Ann Smith"));
    // The separators stay when nothing follows them: Contacts fills no column for the part after
    // "Acme - ", nor for the one after the city in lblhadd.
    QCOMPARE(testing::control<QLabel>(&w, "lblcompany")->text(), QStringLiteral("Acme - "));
    QCOMPARE(testing::control<QLabel>(&w, "lblcat1")->text(), QStringLiteral("Family - Parents"));
    QCOMPARE(testing::control<QLabel>(&w, "lblhadd")->text(), QStringLiteral("1 Main St    London    "));
    QCOMPARE(testing::control<QLabel>(&w, "lblpriority")->text(), QStringLiteral("1"));
    QCOMPARE(testing::control<ui::DataCombo>(&w, "dbccity")->geometry().x(),
             Grid1->cellGeometry(1, Grid1->ColIndex("h_city")).x());
}

// Typed text and picked text are matched differently, and so are the fields. "B*" typed as a
// category works as a pattern and finds "Book club", but as a first name it does not find Bea.
// Picked as a company it means just those two characters, so Bakery stays out. "An" finds no Ann,
// since a first name has to match whole.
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
        // Selecting the old text first makes the typed keys replace it.
        f->setFocus();
        f->lineEdit()->selectAll();
        QTest::keyClicks(f, text);
    }
    // Nothing is waited for after the last key, so the list has to be filtered by the time the
    // input call returns.
    QCOMPARE(rows(w), names);
    QTest::mouseClick(testing::control<QPushButton>(&w, "ssrefresh"), Qt::LeftButton);
    QCOMPARE(rows(w).size(), 4);
    QVERIFY(f->currentText().isEmpty());
}

void tst_FrmHaskel::detailsFollowOnlySomeFilters()
{
    testing::Sandbox box;
    Contacts c;
    FrmHaskel w;
    w.show();
    auto *dxColorBtn2 = testing::control<QPushButton>(&w, "dxColorBtn2");
    QVERIFY(dxColorBtn2);
    pick(testing::control<ui::DataCombo>(&w, "dbccity"), "Glasgow");
    QCOMPARE(rows(w), QStringList{"Dora O'Neil"});
    QCOMPARE(dxColorBtn2->text(), QStringLiteral("Ann Smith"));
    // Bea is in London, so with Glasgow still applied nobody would match. Her name on the button
    // shows that the company filter replaces the city filter and, unlike it, moves the details.
    pick(testing::control<ui::DataCombo>(&w, "dbccompny"), "Bakery");
    QCOMPARE(dxColorBtn2->text(), QStringLiteral("Bea Bell"));
}

void tst_FrmHaskel::steppingAtTheEnds()
{
    testing::Sandbox box;
    Contacts c;
    FrmHaskel w;
    w.show();
    auto *ssprevious = testing::control<QPushButton>(&w, "ssprevious");
    auto *ssnext = testing::control<QPushButton>(&w, "ssnext");
    auto *dxColorBtn2 = testing::control<QPushButton>(&w, "dxColorBtn2");
    auto *dbccity = testing::control<ui::DataCombo>(&w, "dbccity");
    QVERIFY(ssprevious && ssnext && dxColorBtn2 && dbccity);
    QTest::mouseClick(ssprevious, Qt::LeftButton);
    QCOMPARE(box.prompts.messages(), QStringList{"You are on the first record"});
    QCOMPARE(box.prompts.asked[0].title, QStringLiteral("Olvane Suite"));
    QCOMPARE(box.prompts.asked[0].icon, platform::Prompts::Icon::Exclamation);
    // Four rows need three steps: Ann, the other Ann, Bea, Dora. The click after the loop is the
    // one that runs past the end.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(ssnext, Qt::LeftButton);
    QCOMPARE(dxColorBtn2->text(), QStringLiteral("Dora O'Neil"));
    QTest::mouseClick(ssnext, Qt::LeftButton);
    QCOMPARE(box.prompts.messages().last(), QStringLiteral("You are on the last record"));
    QCOMPARE(dxColorBtn2->text(), QStringLiteral("Dora O'Neil"));
    // An empty list gives the same messages and nothing else.
    dbccity->setFocus();
    QTest::keyClicks(dbccity, "Nowhere");
    QTest::mouseClick(ssnext, Qt::LeftButton);
    QTest::mouseClick(ssprevious, Qt::LeftButton);
    // mid(2) skips the two messages checked above.
    QCOMPARE(box.prompts.messages().mid(2), (QStringList{"You are on the last record", "You are on the first record"}));
    QCOMPARE(dxColorBtn2->text(), QStringLiteral("Dora O'Neil"));
}

void tst_FrmHaskel::pagesAndSelect()
{
    testing::Sandbox box;
    Contacts c;
    CardViewer::ids.clear();
    // Answers every class name with a CardViewer. The maker is set for the whole process, hence
    // the reset at the end of the test.
    platform::setComponentMaker([](const QString &, QWidget *) -> QObject * { return new CardViewer; });
    FrmHaskel w;
    w.show();
    auto *dxColorBtn2 = testing::control<QPushButton>(&w, "dxColorBtn2");
    auto *SSFrame1 = testing::control<QFrame>(&w, "SSFrame1");
    auto *dxColorBtn1 = testing::control<QPushButton>(&w, "dxColorBtn1");
    auto *ssrefresh = testing::control<QPushButton>(&w, "ssrefresh");
    QVERIFY(dxColorBtn2 && SSFrame1 && dxColorBtn1 && ssrefresh);
    QTest::mouseClick(dxColorBtn2, Qt::LeftButton);
    QVERIFY(testing::control<QFrame>(&w, "SSFrame2")->isVisible());
    QVERIFY(!SSFrame1->isVisible() && dxColorBtn1->isVisible());
    QVERIFY(!ssrefresh->isVisible());
    // name() gives lower-case "#c0ffc0" and contains() minds case, so the style sheet has to spell
    // the colour that way.
    QVERIFY(dxColorBtn2->styleSheet().contains(QColor(192, 255, 192).name()));
    QTest::mouseClick(dxColorBtn1, Qt::LeftButton);
    QVERIFY(SSFrame1->isVisible() && !dxColorBtn1->isVisible() && ssrefresh->isVisible());
    QVERIFY(dxColorBtn2->styleSheet().contains(QColor(224, 224, 224).name()));
    // The second of the two of one name: its own card.
    QTest::mouseClick(testing::control<QPushButton>(&w, "ssnext"), Qt::LeftButton);
    QTest::mouseClick(testing::control<QPushButton>(&w, "CSelect"), Qt::LeftButton);
    QCOMPARE(CardViewer::ids, QList<int>{int(c.ann2)});
    QTest::keyClick(testing::control<ui::DataGrid>(&w, "Grid1"), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    platform::setComponentMaker({});
}

QTEST_MAIN(tst_FrmHaskel)
#include "tst_FrmHaskel.moc"
