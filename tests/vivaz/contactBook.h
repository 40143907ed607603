#pragma once

// A user database in the sandbox holding a few contacts, with the component pointed
// at it, and the component's shared state put back as a fresh process has it.

#include "common/db/Database.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QVariantMap>

namespace testing {

class ContactBook {
public:
    ContactBook();

    // Adds a contact row; gives its id.
    qint32 add(const QVariantMap &fields);
    // Runs a statement with bound values on the database.
    void run(const QString &sql, const QVariantList &values = {});

    QString path;
    db::DatabasePtr database;
};

// The component's shared state as at load.
void resetVivazState();

// A picture file of the given size in the sandbox; gives its path.
QString writePicture(const QString &path, const QSize &size, const QColor &color = Qt::darkCyan);

}  // namespace testing
