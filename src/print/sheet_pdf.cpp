/*
 * Sets a paged device's paper, orientation and equal millimetre margins, and writes PDFs through a
 * QSaveFile, so the target file is replaced only when commit succeeds. The draw callback sets its
 * own pages up and paints them.
 */
#include "print/sheet_pdf.h"

#include <QFile>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>

#include "common/errors.h"

namespace hol {

void SetUpSheetPage(QPagedPaintDevice& device, const QPageSize& paper,
                    QPageLayout::Orientation orientation) {
  const double m = kSheetMarginMillimetres;
  device.setPageLayout(
      QPageLayout(paper, orientation, QMarginsF(m, m, m, m), QPageLayout::Millimeter));
}

void WriteSheetPdf(const QString& path, const QString& title, const QString& creator,
                   const std::function<bool(QPdfWriter&)>& draw) {
  // Every failure throws EInOutError with the encoded path and the file's error text.
  const auto fail = [&](const QString& reason) {
    throw EInOutError(QFile::encodeName(path).toStdString(), reason.toLocal8Bit().toStdString());
  };
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  {
    QPdfWriter writer(&file);
    writer.setResolution(kSheetResolution);
    writer.setCreator(creator);
    if (!title.isEmpty()) writer.setTitle(title);
    // A false from draw is reported with the file's error string.
    if (!draw(writer)) fail(file.errorString());
  }
  if (!file.commit()) fail(file.errorString());
}

}  // namespace hol
