// Tables of the rich-text editor in vazazuzada.dll: the common words of its keyword
// panel and autotext, and the keywords offered for a document.
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

// A few common words per subject, so that a new notebook's autotext has words to
// offer; the user's own go under "UserDefine".
struct Subject {
    const char *name;
    const char *words;
};

const Subject kSubjects[] = {
    {"English", "about,because,between,certainly,different,especially,everything,important,necessary,"
                "paragraph,perhaps,probably,sincerely,something,therefore,together,tomorrow,yesterday"},
    {"Physics", "acceleration,amplitude,electromagnetic,energy,frequency,friction,gravitation,momentum,"
                "oscillation,quantum,refraction,velocity,wavelength"},
    {"Chemistry", "catalyst,compound,concentration,electrolysis,equilibrium,hydrocarbon,molecule,neutralisation,"
                  "oxidation,precipitate,reaction,solution"},
    {"Biology", "bacteria,chlorophyll,chromosome,digestion,ecosystem,enzyme,evolution,metabolism,organism,"
                "photosynthesis,respiration"},
    {"History", "ancient,century,civilisation,colonial,dynasty,empire,independence,medieval,monarchy,revolution,"
                "treaty"},
    {"Political Science", "amendment,constitution,democracy,election,federal,government,judiciary,legislature,"
                          "parliament,sovereignty"},
    {"Computers", "algorithm,application,bandwidth,compiler,database,download,hardware,interface,keyboard,network,"
                  "processor,software"},
    {"Electronics", "amplifier,capacitor,circuit,conductor,diode,frequency,inductor,oscillator,resistor,"
                    "semiconductor,transistor,voltage"},
    {"Mechanics", "bearing,compression,displacement,equilibrium,friction,gearbox,lubrication,momentum,pressure,"
                  "torque,velocity"},
    {"Maths", "algebra,calculus,coefficient,denominator,equation,fraction,geometry,hypotenuse,integral,logarithm,"
              "numerator,percentage,polynomial,probability,quadratic,trigonometry"},
};

QStringList wordRows()
{
    QStringList rows;
    for (const Subject &subject : kSubjects)
        for (const QString &word : QString::fromLatin1(subject.words).split(QLatin1Char(',')))
            rows << QStringLiteral(R"(INSERT INTO ut_NbKeyword ("Subject", "Keyword") VALUES ('%1', '%2'))")
                        .arg(QLatin1String(subject.name), word);
    return rows;
}

}  // namespace

Schema editorsTables()
{
    return {
        // The first column is the subject, the second the word the grid shows.
        {QStringLiteral("ut_NbKeyword"), QStringLiteral(R"("Subject" )" OV_TEXT R"(, "Keyword" )" OV_TEXT), wordRows()},
        {QStringLiteral("pda_Keyword1"), QStringLiteral(R"("keyword" )" OV_TEXT), {}},
    };
}

}  // namespace db::schema
