/*
 * Joins the table lists of the separate schema parts into one list for the user database and one
 * for the reference database, keeping the order in which the parts are named. Each list is built
 * on the first call and shared by later ones, so the returned references stay valid while the
 * program runs.
 */
#include "Schema.h"

#include "schema/ReferenceTables.h"
#include "schema/UserTables.h"

namespace db {

const Schema &userSchema()
{
    static const Schema all = [] {
        Schema s;
        // A part takes effect only by being named here.
        for (const Schema &part : {schema::utilityTables(), schema::organizerTables(), schema::editorsTables(), schema::notebookTables(), schema::dbutilityTables(),
                                   schema::contactTables(), schema::contactLinkTables(), schema::diaryTables(), schema::picturesTables(), schema::householdTables(), schema::recordsTables(), schema::trayTables(),
                                   schema::convertersTables(),
                                   schema::launcherTables(),
                                   schema::mailingListTables()})
            s.insert(s.end(), part.begin(), part.end());
        return s;
    }();
    return all;
}

const Schema &referenceSchema()
{
    static const Schema all = [] {
        Schema s;
        for (const Schema &part : {schema::dbutilityReferenceTables(), schema::contactReferenceTables(),
                                   schema::convertersReferenceTables()})
            s.insert(s.end(), part.begin(), part.end());
        return s;
    }();
    return all;
}

}  // namespace db
