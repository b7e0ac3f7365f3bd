// The event list's filter line.
#include "app/event_list/event_list_filter_bar.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "rules/rule_codes.h"

namespace hol {

// The filter line is built in this order: the text, then 種別, then 月. Each change to any of them
// emits filterChanged; Filter reads their current values.
TEventListFilterBar::TEventListFilterBar(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(4);

  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("FilterText"));
  text_->setPlaceholderText(tr("絞り込み"));
  text_->setClearButtonEnabled(true);
  text_->setToolTip(
      tr("名称か備考にこの語を含むイベントだけを表示します "
         "(かな・全角半角・大文字小文字を区別しません)"));
  // Key presses for the text line reach eventFilter below before the line edit sees them, so Down,
  // Enter and Esc can be taken from it.
  text_->installEventFilter(this);
  layout->addWidget(text_, 1);

  // A choice after its label: すべて, then the values it narrows to.
  const auto choice = [&](const QString& label, const QString& name) {
    auto* caption = new QLabel(label, this);
    layout->addWidget(caption);
    auto* box = new QComboBox(this);
    caption->setBuddy(box);
    box->setObjectName(name);
    // Index 0 is すべて and has no item data, so Filter treats index 0 as no narrowing; each later
    // item carries its value as data.
    box->addItem(tr("すべて"));
    layout->addWidget(box);
    connect(box, &QComboBox::currentIndexChanged, this, &TEventListFilterBar::filterChanged);
    return box;
  };
  kind_ = choice(tr("種別"), QStringLiteral("FilterKind"));
  const QStringList kinds = KindTexts();
  // The data of each kind item is its index in KindTexts; for example, the third kind sits at
  // combo index 3 with data 2. Filter reads it back as an unsigned value.
  for (int kind = 0; kind < kinds.size(); ++kind) kind_->addItem(kinds[kind], kind);
  month_ = choice(tr("月"), QStringLiteral("FilterMonth"));
  month_->setToolTip(tr("カレンダーに表示中の年のこの月に日があるイベント"));
  // Indices 1..12 hold 1月..12月, and each item's data is its month number.
  for (int month = 1; month <= 12; ++month) month_->addItem(tr("%1月").arg(month), month);
  // textChanged fires on every keystroke, and also when Esc clears the text.
  connect(text_, &QLineEdit::textChanged, this, &TEventListFilterBar::filterChanged);

  focus_action_ = new QAction(tr("絞り込み"), this);
  focus_action_->setObjectName(QStringLiteral("FilterAction"));
  // Ctrl+Shift+F everywhere in the window (the one the menu shows); Ctrl+F wherever the focused
  // widget does not use it itself (in the event list it is 検索).
  focus_action_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key_F)});
  focus_action_->setShortcutContext(Qt::WindowShortcut);
}

void TEventListFilterBar::FocusText() {
  text_->setFocus(Qt::ShortcutFocusReason);
  // Selecting the whole text lets the next typed word replace the old one.
  text_->selectAll();
}

TRuleFilter TEventListFilterBar::Filter(int year) const {
  TRuleFilter filter;
  filter.Text = text_->text().toStdString();
  // When すべて is chosen, Kind and Month keep the defaults of TRuleFilter.
  if (kind_->currentIndex() > 0) filter.Kind = kind_->currentData().toUInt();
  if (month_->currentIndex() > 0) {
    filter.Month = month_->currentData().toInt();
    // Year is set only together with a month, because the month narrows to days of that month in
    // the given year.
    filter.Year = year;
  }
  return filter;
}

bool TEventListFilterBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // KeypadModifier is masked out so keypad Enter and keypad arrows count as plain keys. With any
    // other modifier (Shift+Down, for example), the key goes on to the line edit.
    if ((key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      switch (key.key()) {
        case Qt::Key_Down:
        case Qt::Key_Return:
        // Returning true consumes the key, so the line edit never acts on it.
        case Qt::Key_Enter: emit firstRowWanted(); return true;
        case Qt::Key_Escape:
          // The text is cleared before listWanted is emitted, so filterChanged has already widened
          // the list when the focus goes back to it.
          text_->clear();
          emit listWanted();
          return true;
        default: break;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace hol
