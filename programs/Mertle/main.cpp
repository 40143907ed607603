// Mertle: the financial records.
#include "programs/ProgramMain.h"
#include "records/financial/Bank1.h"

// runProgram calls the lambda only after its QApplication exists, as widgets require.
int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Mertle", "Olvane Recordale"}, [] { return new records::Bank1; });
}
