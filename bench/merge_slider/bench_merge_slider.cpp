// bench merge_slider: one step of a weight slider in the merge window with two
// pictures of 4000 by 3000 pixels chosen (the merge and its showing), against a bare
// QPainter blend of the same decoded pictures at 50 %.
#include "benchutils.h"

#include "common/imaging/PictureView.h"
#include "pictures/merge/FrmMerge.h"

#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <cstdio>

namespace {

// A photo-like picture: gradients and grain.
QImage photo(quint32 seed)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x / 16 + grain) & 0xFF, (y / 12 + grain) & 0xFF, ((x + y) / 28 + grain) & 0xFF);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QImage first = photo(1);
    const QImage second = photo(2);

    pictures::FrmMerge merge;
    merge.show();
    auto *Imag1 = merge.findChild<imaging::PictureView *>("Imag1");
    auto *Imag2 = merge.findChild<imaging::PictureView *>("Imag2");
    auto *Imag3 = merge.findChild<imaging::PictureView *>("Imag3");
    auto *Slider1 = merge.findChild<QScrollBar *>("Slider1");
    Imag1->setPicture(first);
    Imag2->setPicture(second);
    int step = 0;
    const double ours = bestOfMs(5, [&] {
        // Back and forth by a page, so that every step is a change.
        Slider1->setValue(++step % 2 ? 55 : 50);
    });
    const double floor = bestOfMs(5, [&] {
        QImage blended = first;
        QPainter painter(&blended);
        painter.setOpacity(0.5);
        painter.drawImage(0, 0, second);
    });
    if (Imag3->picture().size() != first.size()) {
        std::fprintf(stderr, "bench merge_slider: the merge gave no picture\n");
        return 1;
    }
    reportBench("merge_slider", ours, floor, 2.0);
    return 0;
}
