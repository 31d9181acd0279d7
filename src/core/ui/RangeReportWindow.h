#pragma once

#include "core/report/Report.h"

#include <QWidget>
#include <functional>
#include <optional>

class Database;
class Prompter;
class QPushButton;
class QSpinBox;

// A listing over a range of distributions: the first and the last number,
// then "Aperçu". The range starts as the latest period's.
class RangeReportWindow : public QWidget {
    Q_OBJECT

public:
    // How a built report is shown (the print preview unless set).
    using ReportViewer = std::function<void(const Report&)>;

    QSpinBox* firstField() const { return m_first; }
    QSpinBox* lastField() const { return m_last; }
    QPushButton* previewButton() const { return m_preview; }
    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

    // "Aperçu": builds the listing of the range and shows it.
    void apercu();

protected:
    RangeReportWindow(Database& db, Prompter& prompter, const QString& title, const QString& firstCaption,
                      const QString& lastCaption, QWidget* parent);

    // The listing of the range; throws DatabaseError.
    virtual Report build(int first, int last) = 0;

    Database& m_db;
    Prompter& m_prompter;

private:
    QSpinBox* m_first;
    QSpinBox* m_last;
    QPushButton* m_preview;
    ReportViewer m_viewer;
};
