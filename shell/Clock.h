#pragma once

#include <QDate>

// Today's date, which tests can fix.
class Clock
{
public:
    QDate today() const { return m_fixed.isValid() ? m_fixed : QDate::currentDate(); }
    void setFixedToday(const QDate& date) { m_fixed = date; }

private:
    QDate m_fixed;
};
