// bench notebook_content_search: "Search Content" for a rare word over 20,000 notes of
// 2 to 8 KB of RTF each, the index current, until the list holds the hits; against a
// case-insensitive scan of the same notes' plain texts held in memory.
#include "benchutils.h"

#include "common/db/Database.h"
#include "common/ui/FlexGrid.h"
#include "platform/Services.h"
#include "utility/frame/utilityWindows.h"
#include "utility/notebook/FormNotes.h"
#include "utility/notebook/notesSearch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using utility::FormNotes;

namespace {

constexpr int kNotes = 20000;
constexpr int kWithWord = 20;
const QString kRareWord = QStringLiteral("quixotically");

// None of these contains the rare word, so only the planted notes can match the search.
const char *const kWords[] = {"garden", "kitchen", "letter", "budget", "school", "holiday", "doctor", "market",
                              "family", "weekend", "payment", "insurance", "recipe", "birthday", "travel", "meeting",
                              "morning", "evening", "window", "repair", "bicycle", "library", "account", "bottle"};

// A note of about the size asked for, in RTF with a little formatting.
QString noteRtf(QRandomGenerator &random, int bytes, bool rare)
{
    QString text = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs24 ");
    // Drawn from the first half, so the loop below still runs once the text has grown past it: a
    // 4,000 character note gets a value from 0 to 1,999. A note without the word keeps -1.
    const int rareAt = rare ? random.bounded(bytes / 2) : -1;
    while (text.size() < bytes) {
        if (rareAt >= 0 && text.size() >= rareAt && !text.contains(kRareWord))
            text += QStringLiteral("{\\b Quixotically} ");
        text += QLatin1String(kWords[random.bounded(int(std::size(kWords)))]) + QLatin1Char(' ');
        if (random.bounded(40) == 0)
            text += QStringLiteral("\\par ");
    }
    if (rare && !text.contains(QStringLiteral("Quixotically")))
        text += QStringLiteral("{\\b Quixotically} ");
    // The result runs slightly over the size asked for, by the tail of the last word, perhaps a
    // paragraph mark, and this closing group.
    return text + QStringLiteral("\\par}");
}

}  // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    useBenchFolders(root.path());
    QApplication app(argc, argv);
    platform::services().paths().ensureProgramFolder();

    QStringList plain;
    {
        // The connection, its handle and the query all end with this block, before the window is
        // opened on the same data.
        const db::DatabasePtr database = db::openUserDatabase();
        QSqlDatabase sql = database->sql();
        // A fixed seed gives every run the same notes, so timings of different runs can be
        // compared.
        QRandomGenerator random(20261218);
        // One transaction spans all the inserts, which makes one commit instead of 20,000.
        sql.transaction();
        QSqlQuery q(sql);
        q.prepare("insert into ov_notesdairy1 (DocumentName, DocType, Date, content) values (?, 'Notes', '2026-01-01', ?)");
        for (int i = 0; i < kNotes; ++i) {
            // Sizes run from 2,048 to 8,191. 20000 / 20 is 1000, so notes 7, 1007 and so on up to
            // 19007 carry the word, 20 in all; kNotes has to stay a multiple of kWithWord for that
            // count to hold.
            const QString rtf = noteRtf(random, 2048 + random.bounded(6144), i % (kNotes / kWithWord) == 7);
            q.addBindValue(QStringLiteral("Note %1").arg(i, 5, 10, QLatin1Char('0')));
            q.addBindValue(rtf);
            q.exec();
            // Extracted while filling, so the timed scan pays for no RTF handling.
            plain << utility::contentWords(rtf);
        }
        sql.commit();
    }

    // A missing window, or one of another type, leaves w null and so all three controls null; the
    // single test below covers every case.
    auto *w = qobject_cast<FormNotes *>(utility::showWindow(QStringLiteral("FormNotes"), false));
    auto *txtFind = w ? w->findChild<QLineEdit *>(QStringLiteral("txtFind")) : nullptr;
    auto *CmdCntSearch = w ? w->findChild<QPushButton *>(QStringLiteral("CmdCntSearch")) : nullptr;
    auto *grid1 = w ? w->findChild<ui::FlexGrid *>(QStringLiteral("grid1")) : nullptr;
    if (!txtFind || !CmdCntSearch || !grid1)
        return 1;
    txtFind->setText(kRareWord);
    // The first search indexes every note; the index is current from then on.
    CmdCntSearch->click();
    // The grid counts its heading rows too, so they are taken off. The count is read afresh at
    // each call.
    const auto hits = [&] { return grid1->Rows() - grid1->FixedRows(); };
    const int found = hits();
    // The click runs its handlers before returning, and the event pass then brings in work they
    // left queued, such as repainting.
    const double ours = bestOfMs(5, [&] {
        CmdCntSearch->click();
        QCoreApplication::processEvents();
    });
    int scanned = 0;
    const double floor = bestOfMs(5, [&] {
        // Reset per run; otherwise five runs would add up to 100 instead of 20.
        scanned = 0;
        for (const QString &text : std::as_const(plain))
            if (text.contains(kRareWord, Qt::CaseInsensitive))
                ++scanned;
    });
    // The list is checked after the first search and again after the timed ones, so a fast search
    // with a wrong count is never reported.
    if (found != kWithWord || scanned != kWithWord || hits() != kWithWord) {
        std::fprintf(stderr, "bench notebook_content_search: %d listed, %d in the texts, %d wanted\n", found, scanned,
                     kWithWord);
        return 1;
    }
    reportBench("notebook_content_search", ours, floor, 0.2);
    w->close();
    return 0;
}
