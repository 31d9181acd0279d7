#pragma once

#include "core/report/Report.h"

#include <QSpinBox>
#include <QWidget>
#include <functional>

class Database;
class Prompter;
class QPushButton;

// "Cumuls des repartitions": the gross DEP, DRM and phono amounts over a
// range of distribution numbers, shown as a one-page report.
class TFcumulrepart : public QWidget {
    Q_OBJECT

public:
    TFcumulrepart(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    QSpinBox* fromField() const { return m_from; }
    QSpinBox* toField() const { return m_to; }
    QPushButton* showButton() const { return BVisualiser; }
    // Shows the report (the print preview unless set).
    void setReportViewer(std::function<void(const Report&)> viewer) { m_viewer = std::move(viewer); }

    void visualiser();

    QSize sizeHint() const override { return {340, 150}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Database& m_db;
    Prompter& m_prompter;
    QSpinBox* m_from;
    QSpinBox* m_to;
    QPushButton* BVisualiser;
    std::function<void(const Report&)> m_viewer;
};
