#pragma once

#include <QObject>
#include <QString>

namespace components::vivaz {

// Shows one picture in the photo window.
class PhotoViewer : public QObject {
    Q_OBJECT
public:
    explicit PhotoViewer(QObject *parent = nullptr);

    // Opens the photo window on the file and waits until it is closed.
    Q_INVOKABLE void ShowPhoto(const QString &phPath);
};

}  // namespace components::vivaz
