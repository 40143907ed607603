#include "Schema.h"

#include "schema/UserTables.h"

namespace db {

const Schema &userSchema()
{
    static const Schema all = [] {
        Schema s;
        for (const Schema &part : {schema::utilityTables(), schema::organizerTables()})
            s.insert(s.end(), part.begin(), part.end());
        return s;
    }();
    return all;
}

}  // namespace db
