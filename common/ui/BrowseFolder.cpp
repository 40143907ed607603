/*
 * Pairs a line edit with a button that opens a folder chooser. A folder picked, typed or set by
 * code ends in setText(), which keeps it, shows it and raises folderChanged. The kept folder, not
 * the edit's text, is what text() returns, so typing counts only once editing is finished.
 */
#include "BrowseFolder.h"

#include "Icons.h"

#include "platform/Services.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace ui {

BrowseFolder::BrowseFolder(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("folderText"));
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("browseButton"));
    m_button->setIcon(themeIcon(QStringLiteral("folder-open")));
    m_button->setToolTip(QStringLiteral("Browse for Folder"));
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &BrowseFolder::browse);
    connect(m_edit, &QLineEdit::editingFinished, this, &BrowseFolder::editFinished);
}

BrowseFolder::~BrowseFolder()
{
    // The box loses the focus while the window goes, after this part of it has gone.
    disconnect(m_edit, nullptr, this, nullptr);
}

void BrowseFolder::setText(const QString &folder)
{
    // The folder is kept before the signal goes out, so a listener that calls text() gets the new
    // one.
    m_folder = folder;
    m_edit->setText(folder);
    emit folderChanged(folder);
}

void BrowseFolder::browse()
{
    // The chooser starts at the folder set, else at the root folder if that is a real path;
    // otherwise start stays empty.
    QString start = m_folder;
    if (start.isEmpty()) {
        const auto root = platform::services().paths().specialFolder(m_rootFolder);
        if (root.kind == platform::Paths::SpecialFolder::Real)
            start = root.path;
    }
    const auto chosen = platform::services().prompts().chooseFolder(QStringLiteral("Browse for Folder"), start);
    if (chosen)
        setText(*chosen);
}

void BrowseFolder::editFinished()
{
    // A folder typed in counts once it differs from the one set.
    if (m_edit->text() != m_folder)
        setText(m_edit->text());
}

}  // namespace ui

#include "moc_BrowseFolder.cpp"
