#pragma once

#include <QTemporaryDir>

// What the two inventory benchmarks share: a program folder of their own whose user
// database holds 50,000 linen rows, and the bare read of those rows that they are
// measured against.
namespace household::bench {

constexpr int kRows = 50000;

// Sets the folders and fills the database; false when it could not.
bool prepare(const QTemporaryDir &root);
void seedRows();

// Reads every linen row's fields with a bare query; the rows read.
int bareRead();

}  // namespace household::bench
