#pragma once

#include "core/WorkFinder.h"

#include <QWidget>

class QCompleter;
class QLabel;
class QLineEdit;
class QStandardItemModel;

// The work of a record, chosen by its code: typing part of a code or of a
// title offers the matching works of the catalogue (code and title); the
// title of the chosen work shows beside the code. The works come from the
// finder the catalogue provides (workchoices::finder).
class WorkLookupEdit final : public QWidget {
    Q_OBJECT

public:
    explicit WorkLookupEdit(WorkFinder finder, QWidget* parent = nullptr);

    QString cocv() const;
    void setCocv(const QString& cocv);

    QLineEdit* codeField() const { return m_code; }
    QLabel* titleLabel() const { return m_title; }
    QCompleter* completer() const { return m_completer; }
    // Fills the choices for the typed text, as typing does.
    void offerWorksFor(const QString& typed);

Q_SIGNALS:
    void cocvChanged(const QString& cocv);

private:
    void showTitle();

    WorkFinder m_finder;
    QLineEdit* m_code;
    QLabel* m_title;
    QStandardItemModel* m_choices;
    QCompleter* m_completer;
};
