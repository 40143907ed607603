#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>

// Runs f `repeat` times and gives the best time in milliseconds: the least disturbed
// run is the truest measure of the code itself.
double bestOfMs(int repeat, const std::function<void()> &f);

// Prints the one line that every benchmark prints.
void reportBench(const QString &name, double oursMs, double floorMs, double target);
