/*
 * Prints a picture on the default printer, or into a PDF file the user picks when there is no
 * default printer.
 */
#include "gui/default_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include "desktop/kiv_message.h"
#include "gui/save_file_dialog.h"
#include "gui/window_print.h"

namespace pelko {

namespace {

PrintOutcome print_pdf(QWidget* parent, const QPixmap& picture, const QString& pdf_name) {
    const QString path =
        ask_save_path(parent, {QStringLiteral("PDFファイルに印刷"), pdf_name,
                               QStringLiteral("PDFファイル (*.pdf)"), QStringLiteral("pdf"),
                               QStringLiteral("pdf_file_dialog")});
    // With no file chosen, nothing is printed and no message shows.
    if (path.isEmpty()) return PrintOutcome::cancelled;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (print_page(printer, picture)) return PrintOutcome::printed;
    warn_kiv(parent, QStringLiteral("PDFファイルに書き込めませんでした．\n%1")
                         .arg(QDir::toNativeSeparators(path)));
    return PrintOutcome::failed;
}

}  // namespace

QString pdf_file_name(const std::string& race_file) {
    const QString base = QFileInfo(QString::fromStdString(race_file)).completeBaseName();
    // completeBaseName drops the folders and only the last suffix: "dir/race01.txt" gives
    // "予想_race01.pdf", and an empty name gives "予想.pdf".
    return base.isEmpty() ? QStringLiteral("予想.pdf") : QStringLiteral("予想_%1.pdf").arg(base);
}

PrintOutcome print_on_default_printer(QWidget* parent, const QPixmap& picture,
                                      const QString& pdf_name) {
    const QPrinterInfo printer_info = QPrinterInfo::defaultPrinter();
    if (printer_info.isNull()) return print_pdf(parent, picture, pdf_name);
    // With a default printer, the page goes straight to it without a dialog. A failure here
    // returns failed without a message, unlike the PDF path.
    QPrinter printer(printer_info, QPrinter::HighResolution);
    return print_page(printer, picture) ? PrintOutcome::printed : PrintOutcome::failed;
}

}  // namespace pelko
