// Whether a window shows its texts whole: the check of every window's layout, in Japanese and in
// English.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <initializer_list>
#include <string>

#include "controls/select_grid.h"
#include "controls/text_speed_button.h"

namespace hol::test {

// The room a caption keeps from its cell's or button's borders on each side, in pixels.
inline constexpr int kCaptionClear = 2;

// Expects every visible text of window (but those of skip) whole: labels, buttons and drop-down
// lists at least as wide as their texts need, and the captions of selection grids and button
// strips clear of their borders.
inline void ExpectTextsWhole(const QWidget& window, std::initializer_list<const QWidget*> skip = {}) {
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisible() || std::find(skip.begin(), skip.end(), w) != skip.end()) continue;
    const std::string what = std::string(w->metaObject()->className()) + " " + w->objectName().toStdString();
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
        qobject_cast<const QComboBox*>(w)) {
      EXPECT_GE(w->width(), w->minimumSizeHint().width()) << what;
    }
    if (const auto* grid = qobject_cast<const TSelectGrid*>(w)) {
      for (int row = 0; row < grid->RowCount(); ++row) {
        for (int col = 0; col < grid->ColCount(); ++col) {
          const int i = grid->CellIndex(col, row);
          if (i < 0 || i >= grid->ItemCount()) continue;
          const QString& caption = grid->Items()[static_cast<size_t>(i)].Caption;
          EXPECT_LE(grid->fontMetrics().horizontalAdvance(caption) + 2 * kCaptionClear, grid->ColWidths(col))
              << what << " \"" << caption.toStdString() << "\"";
        }
      }
    }
    if (const auto* button = qobject_cast<const TTextSpeedButton*>(w)) {
      // The caption is drawn in the button's face and size, without style, inside a one-pixel frame.
      QFont face(button->font().family());
      face.setPointSizeF(button->font().pointSizeF());
      if (button->font().pixelSize() > 0) face.setPixelSize(button->font().pixelSize());
      EXPECT_LE(QFontMetrics(face).horizontalAdvance(button->Caption()) + 2 * (1 + kCaptionClear), button->width())
          << what << " \"" << button->Caption().toStdString() << "\"";
    }
  }
}

}  // namespace hol::test
