/*
 * Converts between the store's YYYYMMDD integers and QDate by division and remainder by 100 and
 * 10000, formats such numbers as yyyy/MM/dd with month and day padded to two digits, and builds
 * named date edits with a calendar popup.
 */
#include "gui/race_date_edit.h"

#include <QDateEdit>

namespace pelko {

QDate date_of(int yyyymmdd) {
    return QDate(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
}

int race_date_number(const QDate& date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

QString race_date_text(int yyyymmdd) {
    return QStringLiteral("%1/%2/%3")
        .arg(yyyymmdd / 10000)
        .arg(yyyymmdd / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(yyyymmdd % 100, 2, 10, QLatin1Char('0'));
}

QDateEdit* race_date_edit(const QString& name, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    edit->setCalendarPopup(true);
    return edit;
}

}  // namespace pelko
