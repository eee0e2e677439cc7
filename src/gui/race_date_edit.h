#pragma once
// The windows' race-date fields: a date edit showing yyyy/MM/dd with a calendar, and the
// store's YYYYMMDD numbers as dates.

#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

namespace pelko {

QDate date_of(int yyyymmdd);
// The other way: a date as the store's YYYYMMDD number.
int race_date_number(const QDate& date);
// A YYYYMMDD number as the windows show it, yyyy/MM/dd.
QString race_date_text(int yyyymmdd);

// A date edit named `name` (tests and the remembered state find it by that name).
QDateEdit* race_date_edit(const QString& name, QWidget* parent);

}  // namespace pelko
