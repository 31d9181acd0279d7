#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QVariant>

class GridPickerModel;

// A drop-down list that opens as a grid of several columns (a work with its
// code, title, catalogue number and company). The closed field shows one of
// the columns; typing there searches that column, and in the open grid the
// column that has the focus, then the columns added by alsoSearch. Each row stands for a key (a cocv, a number).
class GridPicker : public QComboBox {
    Q_OBJECT

public:
    struct Row {
        QVariant key;
        QStringList cells; // one per caption
    };

    GridPicker(const QStringList& captions, int shownColumn, QWidget* parent = nullptr);

    void setRows(QList<Row> rows);
    int rowCountOfChoices() const;

    // The key of the row chosen; null when none.
    QVariant key() const;
    // Chooses the row of that key. A key no row holds (a work removed since)
    // is kept and shown as it stands; a null key chooses nothing.
    void setKey(const QVariant& key);

    // Typing also searches that column when no row's shown column starts
    // with the text typed (a work's code beside its title).
    void alsoSearch(int column);

    // Widths of the columns of the open grid, in pixels.
    void setColumnWidths(const QList<int>& widths);

Q_SIGNALS:
    // The user chose another row (not the program).
    void keyChosen();

protected:
    // Letters typed in a row choose the first row whose shown column (else an
    // other searched column) starts with them, case and accents aside.
    void keyPressEvent(QKeyEvent* event) override;

private:
    GridPickerModel* m_model;
    int m_shownColumn;
    QString m_typed;
    QElapsedTimer m_typing;
};
