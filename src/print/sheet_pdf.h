// A page drawing written as a PDF file: the month sheets and the year sheet go to files this way.
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPageSize;
class QPdfWriter;

namespace hol {

// Pages are drawn at the screen's 96 dots per inch, so that the fonts in points and the cell
// drawing's offsets in pixels keep the proportions they have on the screen.
inline constexpr int kSheetResolution = 96;

// The margin on every side of a printed page, in millimetres.
inline constexpr double kSheetMarginMillimetres = 10;

// Sets a printer or PDF writer up for a sheet: paper in orientation, kSheetMarginMillimetres on
// every side.
void SetUpSheetPage(QPagedPaintDevice& device, const QPageSize& paper,
                    QPageLayout::Orientation orientation);

// Writes the pages draw makes on a PDF writer at kSheetResolution with the title and creator
// given (draw sets the page up, paints, and answers false when it could not), replacing the file
// in one step; raises EInOutError with the file and the reason when it cannot be written.
void WriteSheetPdf(const QString& path, const QString& title, const QString& creator,
                   const std::function<bool(QPdfWriter&)>& draw);

}  // namespace hol
