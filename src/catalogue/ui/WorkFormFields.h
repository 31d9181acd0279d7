#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class NumberEdit;
class Prompter;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class RecordValues;

// A date that may be empty: typed as "31/12/2025" (or chosen in the
// calendar of its button); blank text empties it. A text that is no date
// gives the field its value back and is reported by refused().
class DateField : public QWidget {
    Q_OBJECT

public:
    explicit DateField(QWidget* parent = nullptr);

    std::optional<QDate> date() const { return m_date; }
    void setDate(const std::optional<QDate>& date);
    QLineEdit* lineEdit() const { return m_edit; }
    void setReadOnly(bool readOnly);

Q_SIGNALS:
    // The user changed the date.
    void edited();
    void refused(const QString& text);

private:
    void finishEditing();
    void showDate();
    void chooseInCalendar();

    QLineEdit* m_edit;
    QToolButton* m_calendar;
    std::optional<QDate> m_date;
};

// Ties the fields of a record to the widgets of a form: load() shows the
// record, store() copies what the widgets hold back into it, and edited()
// tells that the user changed something (never the program).
class RecordFieldBinder : public QObject {
    Q_OBJECT

public:
    RecordFieldBinder(Prompter& prompter, QObject* parent = nullptr);

    void bind(const QString& field, QLineEdit* edit);
    void bind(const QString& field, QPlainTextEdit* edit);
    // Editable: the text typed or chosen. Otherwise: the chosen item's data
    // (a stored value missing from the list is added, so that it is kept).
    void bind(const QString& field, QComboBox* combo);
    void bind(const QString& field, QCheckBox* box);
    void bind(const QString& field, DateField* date);
    void bind(const QString& field, NumberEdit* number);
    // The id of each button is the value it stores.
    void bind(const QString& field, QButtonGroup* group);

    void load(const RecordValues& record);
    void store(RecordValues& record) const;
    // Text fields take at most the width of their column.
    void applyWidths(const RecordValues& record);

Q_SIGNALS:
    void edited();

private:
    struct Binding {
        std::function<void(const QVariant&)> show;
        std::function<QVariant()> value;
        std::function<void(int)> limit; // maximum length, for text widgets
    };
    void add(const QString& field, Binding binding);
    void userEdit();

    Prompter& m_prompter;
    QList<std::pair<QString, Binding>> m_bindings;
    bool m_loading = false;
};
