#pragma once

#include "core/settings/SettingsTables.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class GridDateEditor;
class NumberEdit;
class RightsHolderRecord;

// Ties the fields of the rights-holder card to the columns of AD: each
// widget is made for one field, filled from a record and read back into it.
class HolderFieldBinder {
public:
    // Told the text of a number field that is no number it takes.
    void setRefusalHandler(std::function<void(const QString&)> handler) { m_refused = std::move(handler); }

    QLineEdit* text(const QString& field, QWidget* parent);
    QCheckBox* check(const QString& field, const QString& caption, QWidget* parent);
    // An empty field shows `emptyText` (greyed) when it is not empty itself.
    NumberEdit* number(const QString& field, const QString& pattern, QWidget* parent,
                       const QString& emptyText = {});
    GridDateEditor* date(const QString& field, QWidget* parent);
    // A drop-down of choices (and a blank one). A stored value that is no
    // choice is shown as it stands and kept unless another is chosen.
    QComboBox* choice(const QString& field, const QList<LookupItem>& items, QWidget* parent);
    // The collecting societies, shown "code - description" and stored by
    // their cut code.
    QComboBox* society(const QString& field, QWidget* parent);

    QWidget* widget(const QString& field) const { return m_widgets.value(field.toLower()); }

    void load(const RightsHolderRecord& record);
    // Takes what the widgets hold; a number being typed is taken first.
    void collect(RightsHolderRecord& record) const;

private:
    enum class Kind { Text, Check, Number, Date, Choice, Society };
    struct Binding {
        QString field;
        Kind kind;
        QWidget* widget;
    };
    void add(const QString& field, Kind kind, QWidget* widget);
    static void showChoice(QComboBox* combo, const QVariant& value);
    static void showSociety(QComboBox* combo, const QString& stored);

    std::function<void(const QString&)> m_refused;
    QList<Binding> m_bindings;
    QHash<QString, QWidget*> m_widgets;
};

// The tabs of the card made only of fields of AD.
QWidget* buildGeneralTab(HolderFieldBinder& fields, QWidget* parent);
QWidget* buildMiscTab(HolderFieldBinder& fields, const QList<LookupItem>& nationalities, QWidget* parent);
QWidget* buildSuccessionTab(HolderFieldBinder& fields, QWidget* parent);
QWidget* buildPreferenceTab(HolderFieldBinder& fields, QWidget* parent);
