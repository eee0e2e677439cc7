#pragma once
// The windows' race-date fields: a date edit showing yyyy/MM/dd with a calendar, and the
// store's YYYYMMDD numbers as dates.

#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

namespace pelko {

QDate date_of(int yyyymmdd);

// A date edit named `name` (tests and the remembered state find it by that name).
QDateEdit* race_date_edit(const QString& name, QWidget* parent);

}  // namespace pelko
