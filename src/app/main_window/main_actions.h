// The main window's commands and menus: one QAction per command, shared by the tool bar, the
// menu bar, the list's popup menu and the keys.
#pragma once

class QAction;
class QMainWindow;
class QMenu;
class QObject;
class QToolBar;
class QUndoStack;

namespace hol {

struct TMainActions {
  QAction* Close = nullptr;            // 閉じる (Ctrl+Q)
  QAction* New = nullptr;              // 新規 (Ctrl+N)
  QAction* Open = nullptr;             // 開く (Ctrl+O)
  QAction* Save = nullptr;             // 上書き保存 (Ctrl+S; "保存" on the tool bar)
  QAction* SaveAs = nullptr;           // 名前を付けて保存... (Ctrl+Shift+S)
  QAction* Merge = nullptr;            // 結合
  QAction* Add = nullptr;              // 追加 (Ctrl+A in the list)
  QAction* Edit = nullptr;             // 編集 (Ctrl+E in the list)
  QAction* Delete = nullptr;           // 削除 (Del in the list)
  QAction* Find = nullptr;             // 検索 (Ctrl+F3 in the list)
  QAction* FindNext = nullptr;         // 次を検索 (F3 in the list)
  QAction* Mark = nullptr;             // ■マーク (F5 in the list)
  QAction* ShowStart = nullptr;        // 開始日の表示 (Ctrl+G in the list)
  QAction* ImportEvents = nullptr;     // 年月日,件名,コメントDB
  QAction* ImportBirthdays = nullptr;  // 誕生日DB...
  QAction* ImportIcs = nullptr;        // iCalendar...
  QAction* OfficialCheck = nullptr;    // 公式祝日一覧と照合...
  QAction* Undo = nullptr;             // 元に戻す (Ctrl+Z)
  QAction* Redo = nullptr;             // やり直し (Ctrl+Y, Ctrl+Shift+Z)
  QAction* Export = nullptr;           // エクスポート... (the calendar as an iCalendar file)
};

// The menus the window shows.
struct TMainMenus {
  QToolBar* ToolBar = nullptr;  // 閉じる, the file commands, エクスポート..., 公式祝日一覧と照合...
                                // (保存 drops down 上書き保存 and 名前を付けて保存...)
  QMenu* Popup = nullptr;  // the list's context menu
  QMenu* File = nullptr;   // ファイル
  QMenu* Edit = nullptr;   // 編集
};

// Makes the commands, owned by owner, with their keys and images; 元に戻す and やり直し follow
// steps (enabled, their tips naming the step).
TMainActions CreateMainActions(QObject* owner, QUndoStack& steps);

// Puts the commands into the window's tool bar and menu bar and a popup menu for the list;
// print and pdf are the calendar page's commands for the ファイル menu.
TMainMenus CreateMainMenus(QMainWindow& window, const TMainActions& actions, QAction* print,
                           QAction* pdf);

}  // namespace hol
