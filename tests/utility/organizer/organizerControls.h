/*
 * Gives tests a typed way to reach a widget inside a window: the window goes in as a QObject, and
 * testing::control is asked for an object name together with the expected class. The functions
 * keep nothing between calls, so one function serves whichever window has a control of that name.
 * With "using namespace controls" a test writes CmdSave(&w) and works on the result directly. They
 * are inline so that several sources can include the header without duplicate definitions at link
 * time.
 */
#pragma once

// The organizer's controls and those of its dialogs, found by their object names as
// the user finds them on screen; shared by the organizer's tests.
#include "common/imaging/ThumbnailView.h"
#include "common/report/ReportViewer.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ListBar.h"
#include "common/ui/ToolBars.h"
#include "testutils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace controls {

// The string has to equal the object name set in the window, and the template argument has to fit
// the widget's class; when either changes there, it changes here too. In the rename dialog Combo1,
// Combo3 and Combo4 are the three name fields, in that order.
inline QComboBox *Combo1(QObject *w) { return testing::control<QComboBox>(w, "Combo1"); }
inline QComboBox *Combo3(QObject *w) { return testing::control<QComboBox>(w, "Combo3"); }
inline QComboBox *Combo4(QObject *w) { return testing::control<QComboBox>(w, "Combo4"); }
// In the rename dialog this box holds the choice for the new name, such as File Name or Random,
// and so comes after Combo4 despite its number.
inline QComboBox *Combo2(QObject *w) { return testing::control<QComboBox>(w, "Combo2"); }
inline QPushButton *CmdSave(QObject *w) { return testing::control<QPushButton>(w, "CmdSave"); }
// Switches the rename dialog from renaming to copying, with the target folder taken from
// BrowseFolder2.
inline QRadioButton *optCopyRename(QObject *w) { return testing::control<QRadioButton>(w, "optCopyRename"); }
inline ui::BrowseFolder *BrowseFolder2(QObject *w) { return testing::control<ui::BrowseFolder>(w, "BrowseFolder2"); }
inline QPushButton *CmdHelp(QObject *w) { return testing::control<QPushButton>(w, "CmdHelp"); }
inline ui::BrowseFolder *BrowseFolder1(QObject *w) { return testing::control<ui::BrowseFolder>(w, "BrowseFolder1"); }
inline QComboBox *cboFolderWise(QObject *w) { return testing::control<QComboBox>(w, "cboFolderWise"); }
inline report::ReportViewer *arV(QObject *w) { return testing::control<report::ReportViewer>(w, "arV"); }
inline QTabWidget *SSActiveTabs1(QObject *w) { return testing::control<QTabWidget>(w, "SSActiveTabs1"); }
inline QTreeWidget *tvFolder(QObject *w) { return testing::control<QTreeWidget>(w, "tvFolder"); }
inline ui::FlexGrid *FileGrid(QObject *w) { return testing::control<ui::FlexGrid>(w, "FileGrid"); }
inline ui::ListBar *SSListBar1(QObject *w) { return testing::control<ui::ListBar>(w, "SSListBar1"); }
inline QPushButton *CmdNext(QObject *w) { return testing::control<QPushButton>(w, "CmdNext"); }
inline ui::ToolBars *SSActiveToolBars2(QObject *w) { return testing::control<ui::ToolBars>(w, "SSActiveToolBars2"); }
// Qt compares object names with case: the rename dialog's LblFileName, with a capital L, is
// another name and has its own finder in that dialog's test.
inline QLabel *lblFileName(QObject *w) { return testing::control<QLabel>(w, "lblFileName"); }
inline QLabel *lblCurrentFolder(QObject *w) { return testing::control<QLabel>(w, "lblCurrentFolder"); }
inline ui::ToolBars *SSActiveToolBars1(QObject *w) { return testing::control<ui::ToolBars>(w, "SSActiveToolBars1"); }
inline QComboBox *cboExt(QObject *w) { return testing::control<QComboBox>(w, "cboExt"); }
inline QComboBox *cboDateRangeM(QObject *w) { return testing::control<QComboBox>(w, "cboDateRangeM"); }
inline QCheckBox *dxCheckBox1(QObject *w) { return testing::control<QCheckBox>(w, "dxCheckBox1"); }
inline QPushButton *cmdSearch(QObject *w) { return testing::control<QPushButton>(w, "cmdSearch"); }
// The name suggests a plain picture, but the control is a ThumbnailView and callers get that
// interface.
inline imaging::ThumbnailView *Picture1(QObject *w) { return testing::control<imaging::ThumbnailView>(w, "Picture1"); }
inline QPushButton *CmdEditDoc(QObject *w) { return testing::control<QPushButton>(w, "CmdEditDoc"); }
inline QLabel *lblFolder(QObject *w) { return testing::control<QLabel>(w, "lblFolder"); }
inline QLabel *lblSubFolder(QObject *w) { return testing::control<QLabel>(w, "lblSubFolder"); }
inline QLabel *lblFiles(QObject *w) { return testing::control<QLabel>(w, "lblFiles"); }
inline ui::ToolBars *SSActiveToolBars4(QObject *w) { return testing::control<ui::ToolBars>(w, "SSActiveToolBars4"); }
inline QFrame *pnlFolder(QObject *w) { return testing::control<QFrame>(w, "pnlFolder"); }
inline QLabel *lblFolderContains(QObject *w) { return testing::control<QLabel>(w, "lblFolderContains"); }
inline QFrame *SSPanel1(QObject *w) { return testing::control<QFrame>(w, "SSPanel1"); }
inline ui::BrowseFolder *BrowseFolder4(QObject *w) { return testing::control<ui::BrowseFolder>(w, "BrowseFolder4"); }
inline QPushButton *SSCommand10(QObject *w) { return testing::control<QPushButton>(w, "SSCommand10"); }
// Object names are matched whole, so this does not pick up optCopyRename.
inline QRadioButton *optCopy(QObject *w) { return testing::control<QRadioButton>(w, "optCopy"); }
inline QFrame *pnlPro(QObject *w) { return testing::control<QFrame>(w, "pnlPro"); }
inline QLabel *lblFileCount(QObject *w) { return testing::control<QLabel>(w, "lblFileCount"); }
inline QPushButton *cmdOpen(QObject *w) { return testing::control<QPushButton>(w, "cmdOpen"); }
inline QPushButton *cmdRename(QObject *w) { return testing::control<QPushButton>(w, "cmdRename"); }
inline QPushButton *cmdCut(QObject *w) { return testing::control<QPushButton>(w, "cmdCut"); }
inline QPushButton *cmdPrint(QObject *w) { return testing::control<QPushButton>(w, "cmdPrint"); }
inline QPushButton *cmdDelete(QObject *w) { return testing::control<QPushButton>(w, "cmdDelete"); }
inline QPushButton *cmdCopy(QObject *w) { return testing::control<QPushButton>(w, "cmdCopy"); }
inline QPushButton *cmdPopup(QObject *w) { return testing::control<QPushButton>(w, "cmdPopup"); }

}  // namespace controls
