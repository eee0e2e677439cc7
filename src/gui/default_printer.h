#pragma once
// The print of a captured window on the default printer, and the PDF file that stands in for
// the page where no printer is installed (as is usual on this desktop).

#include <QPixmap>
#include <QString>
#include <string>

class QWidget;

namespace pelko {

enum class PrintOutcome {
    printed,    // sent to the printer, or the PDF file written
    cancelled,  // no printer, and the user chose no file
    failed,     // the printer refused the document, or the PDF file could not be written
};

// The file name offered for the PDF of the prediction window on race file `race_file`
// ("200001080511.dat" gives "予想_200001080511.pdf"); "予想.pdf" without a race.
QString pdf_file_name(const std::string& race_file);

// Prints `picture` as one page on the default printer. With none installed, asks where to
// write the page as a PDF, offering `pdf_name` in the documents folder, and says so in a
// message when the file cannot be written. A printer that refuses the job is not reported, as
// the print command never has.
PrintOutcome print_on_default_printer(QWidget* parent, const QPixmap& picture,
                                      const QString& pdf_name);

}  // namespace pelko
