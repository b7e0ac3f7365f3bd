// The main window's commands and menus.
#include "app/main_window/main_actions.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include "app/texts/app_images.h"

namespace hol {
namespace {

// Gives the action to owner as its Qt parent; with no image name the action has no icon, as with
// the list and import commands.
QAction* MakeAction(QObject* owner, const QString& text, const QString& image = QString()) {
  auto* action = new QAction(text, owner);
  if (!image.isEmpty()) action->setIcon(ToolImage(image));
  return action;
}

// The file commands: window-wide keys, the key named in the tip.
void CreateFileActions(QObject* owner, TMainActions& actions) {
  actions.Close = MakeAction(owner, QCoreApplication::translate("TMainActions", "閉じる"),
                             QStringLiteral("close"));
  // Close, like the other file commands, gets WindowShortcut below, so Ctrl+Q works wherever the
  // focus is in the window.
  actions.Close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  actions.New =
      MakeAction(owner, QCoreApplication::translate("TMainActions", "新規"), QStringLiteral("new"));
  actions.New->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  actions.Open = MakeAction(owner, QCoreApplication::translate("TMainActions", "開く"),
                            QStringLiteral("open"));
  actions.Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  // 上書き保存 writes the file shown at once; its tool button keeps the short caption 保存.
  actions.Save = MakeAction(owner, QCoreApplication::translate("TMainActions", "上書き保存"),
                            QStringLiteral("save"));
  // The icon text is what the tool bar shows beside the image, since the bar uses
  // ToolButtonTextBesideIcon; menus still show the full text.
  actions.Save->setIconText(QCoreApplication::translate("TMainActions", "保存"));
  actions.Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  actions.SaveAs =
      MakeAction(owner, QCoreApplication::translate("TMainActions", "名前を付けて保存..."),
                 QStringLiteral("save_as"));
  actions.SaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  actions.Merge = MakeAction(owner, QCoreApplication::translate("TMainActions", "結合"),
                             QStringLiteral("merge"));
  // Each tip names the command and its key in the platform's own spelling, e.g. 新規 (Ctrl+N); Merge
  // has no key, so its tip is just its text.
  for (QAction* action :
       {actions.Close, actions.New, actions.Open, actions.Save, actions.SaveAs, actions.Merge}) {
    action->setShortcutContext(Qt::WindowShortcut);
    const QString key = action->shortcut().toString(QKeySequence::NativeText);
    action->setToolTip(key.isEmpty() ? action->text()
                                     : QStringLiteral("%1 (%2)").arg(action->text(), key));
  }
}

// The list's commands: their keys work while the list has the focus.
void CreateListActions(QObject* owner, TMainActions& actions) {
  // These list keys act only because the window adds these actions to the list view; with
  // WidgetWithChildrenShortcut they answer only while the list or a child of it has the focus.
  actions.Add = MakeAction(owner, QCoreApplication::translate("TMainActions", "追加"));
  actions.Add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  actions.Edit = MakeAction(owner, QCoreApplication::translate("TMainActions", "編集"));
  actions.Edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  actions.Delete = MakeAction(owner, QCoreApplication::translate("TMainActions", "削除"));
  actions.Delete->setShortcut(QKeySequence(Qt::Key_Delete));
  actions.Find = MakeAction(owner, QCoreApplication::translate("TMainActions", "検索"));
  actions.Find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
  actions.FindNext = MakeAction(owner, QCoreApplication::translate("TMainActions", "次を検索"));
  actions.FindNext->setShortcut(QKeySequence(Qt::Key_F3));
  actions.Mark = MakeAction(owner, QCoreApplication::translate("TMainActions", "■マーク"));
  actions.Mark->setShortcut(QKeySequence(Qt::Key_F5));
  actions.ShowStart =
      MakeAction(owner, QCoreApplication::translate("TMainActions", "開始日の表示"));
  actions.ShowStart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  for (QAction* action : {actions.Add, actions.Edit, actions.Delete, actions.Find, actions.FindNext,
                          actions.Mark, actions.ShowStart}) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  // Nothing is selected at first, so 編集 and 削除 start disabled; the window turns them on and off as
  // the list's selection changes.
  actions.Edit->setEnabled(false);
  actions.Delete->setEnabled(false);
}

// 元に戻す and やり直し: enabled while there is a step, their tips naming it.
void CreateUndoActions(QObject* owner, QUndoStack& steps, TMainActions& actions) {
  actions.Undo = MakeAction(owner, QCoreApplication::translate("TMainActions", "元に戻す"));
  actions.Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  actions.Redo = MakeAction(owner, QCoreApplication::translate("TMainActions", "やり直し"));
  actions.Redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  for (QAction* action : {actions.Undo, actions.Redo}) {
    action->setShortcutContext(Qt::WindowShortcut);
    // The stack emits canUndoChanged and canRedoChanged only on a change, so the starting state is
    // set here to match an empty stack.
    action->setEnabled(false);
  }
  QObject::connect(&steps, &QUndoStack::canUndoChanged, actions.Undo, &QAction::setEnabled);
  QObject::connect(&steps, &QUndoStack::canRedoChanged, actions.Redo, &QAction::setEnabled);
  // With a step text such as 追加 the tip reads 元に戻す: 追加, while an empty text leaves the bare
  // command name. The status tip copies it so the status bar says the same.
  const auto tip = [](QAction* action, const QString& step) {
    action->setToolTip(step.isEmpty() ? action->text()
                                      : QStringLiteral("%1: %2").arg(action->text(), step));
    action->setStatusTip(action->toolTip());
  };
  QAction* undo = actions.Undo;
  QAction* redo = actions.Redo;
  // The action is the receiver, so the connection ends when the action is destroyed and the
  // captured pointer is not used after that.
  QObject::connect(&steps, &QUndoStack::undoTextChanged, undo,
                   [undo, tip](const QString& step) { tip(undo, step); });
  QObject::connect(&steps, &QUndoStack::redoTextChanged, redo,
                   [redo, tip](const QString& step) { tip(redo, step); });
}

}  // namespace

TMainActions CreateMainActions(QObject* owner, QUndoStack& steps) {
  TMainActions actions;
  CreateFileActions(owner, actions);
  CreateListActions(owner, actions);
  // The three import commands have neither key nor image; they are reached through the インポート...
  // submenu.
  actions.ImportEvents =
      MakeAction(owner, QCoreApplication::translate("TMainActions", "年月日,件名,コメントDB"));
  actions.ImportBirthdays =
      MakeAction(owner, QCoreApplication::translate("TMainActions", "誕生日DB..."));
  actions.ImportIcs = MakeAction(owner, QStringLiteral("iCalendar..."));
  actions.OfficialCheck =
      MakeAction(owner, QCoreApplication::translate("TMainActions", "公式祝日一覧と照合..."),
                 QStringLiteral("official_check"));
  // Setting a tip replaces Qt's default, which is the action's text.
  actions.OfficialCheck->setToolTip(QCoreApplication::translate(
      "TMainActions", "政府の公表する祝日一覧 (CSV) と休日を照合します"));
  CreateUndoActions(owner, steps, actions);
  actions.Export = MakeAction(owner, QCoreApplication::translate("TMainActions", "エクスポート..."),
                              QStringLiteral("export"));
  actions.Export->setToolTip(
      QCoreApplication::translate("TMainActions", "カレンダーをiCalendarファイルに書き出す"));
  return actions;
}

// Builds the tool bar, the list's popup and two menu bar menus from the same actions, so a
// command's enabled state and keys are shared by all of them.
TMainMenus CreateMainMenus(QMainWindow& window, const TMainActions& actions, QAction* print,
                           QAction* pdf) {
  TMainMenus menus;
  menus.ToolBar = new QToolBar(QCoreApplication::translate("TMainActions", "ツールバー"), &window);
  QToolBar* bar = menus.ToolBar;
  // QMainWindow's saveState and restoreState find a tool bar by its object name.
  bar->setObjectName(QStringLiteral("FileToolBar"));
  // The bar is fixed: it can be neither moved nor floated, and PreventContextMenu below keeps the
  // right-click menu from reaching the window.
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(kImageSize, kImageSize));
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  bar->addAction(actions.Close);
  bar->addSeparator();
  bar->addActions({actions.New, actions.Open, actions.Save, actions.Merge});
  // 保存 saves at once; its arrow offers both ways of saving.
  if (auto* save = qobject_cast<QToolButton*>(bar->widgetForAction(actions.Save))) {
    // The menu is the button's child and goes with it; it lists 上書き保存 itself as well as
    // 名前を付けて保存....
    auto* ways = new QMenu(save);
    ways->setObjectName(QStringLiteral("SaveMenu"));
    ways->addActions({actions.Save, actions.SaveAs});
    save->setMenu(ways);
    // MenuButtonPopup splits the button: its face triggers the save at once, and its arrow opens
    // the menu.
    save->setPopupMode(QToolButton::MenuButtonPopup);
  }
  bar->addSeparator();
  bar->addActions({actions.Export, actions.OfficialCheck});
  window.addToolBar(Qt::TopToolBarArea, bar);

  // The popup does not show itself; the window opens it when the list asks for its context menu.
  menus.Popup = new QMenu(&window);
  QMenu* popup = menus.Popup;
  popup->setObjectName(QStringLiteral("ListMenu"));
  popup->addActions({actions.Add, actions.Edit, actions.Delete});
  popup->addSeparator();
  popup->addActions({actions.Find, actions.Mark});
  popup->addSeparator();
  popup->addAction(actions.ShowStart);
  popup->addSeparator();
  // The same インポート... submenu is added to the ファイル menu below, so both menus open one QMenu owned
  // by the popup.
  QMenu* imports = popup->addMenu(QCoreApplication::translate("TMainActions", "インポート..."));
  imports->addActions({actions.ImportEvents, actions.ImportBirthdays, actions.ImportIcs});
  popup->addSeparator();
  popup->addActions({actions.Undo, actions.Redo});

  // The menu bar holds every command, so that each can be found and its keys read off.
  menus.File =
      window.menuBar()->addMenu(QCoreApplication::translate("TMainActions", "ファイル(&F)"));
  menus.File->setObjectName(QStringLiteral("FileMenu"));
  menus.File->addActions({actions.New, actions.Open, actions.Save, actions.SaveAs, actions.Merge});
  menus.File->addSeparator();
  menus.File->addMenu(imports);
  menus.File->addActions({actions.Export, actions.OfficialCheck});
  menus.File->addSeparator();
  // print and pdf are added as given; a QMenu does not take ownership of the actions it shows.
  menus.File->addActions({print, pdf});
  menus.File->addSeparator();
  menus.File->addAction(actions.Close);
  menus.Edit = window.menuBar()->addMenu(QCoreApplication::translate("TMainActions", "編集(&E)"));
  menus.Edit->setObjectName(QStringLiteral("EditMenu"));
  menus.Edit->addActions({actions.Undo, actions.Redo});
  menus.Edit->addSeparator();
  menus.Edit->addActions({actions.Add, actions.Edit, actions.Delete});
  menus.Edit->addSeparator();
  menus.Edit->addActions({actions.Find, actions.FindNext, actions.Mark});
  menus.Edit->addSeparator();
  menus.Edit->addAction(actions.ShowStart);
  return menus;
}

}  // namespace hol
