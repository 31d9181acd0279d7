#pragma once

#include "core/settings/ConfigSession.h"

#include <QHash>
#include <QWidget>

class NumberEdit;
class Prompter;
class QCheckBox;

// The "Paramètres numériques" tab: the numbers of the Config row, edited in
// the window's copy of the row.
class ConfigNumbersTab : public QWidget {
    Q_OBJECT
public:
    ConfigNumbersTab(ConfigSession& session, Prompter& prompter, QWidget* parent = nullptr);

    NumberEdit* edit(ConfigField field) const { return m_edits.value(field); }
    QCheckBox* realPeriod() const { return m_realPeriod; }

private:
    NumberEdit* addEdit(ConfigField field, const QString& pattern);

    ConfigSession& m_session;
    Prompter& m_prompter;
    QHash<ConfigField, NumberEdit*> m_edits;
    QCheckBox* m_realPeriod = nullptr;
};
