#pragma once

#include <QWidget>

class QLineEdit;
class QRadioButton;

// "Sortie": the preview (from which the report prints or goes to PDF) or a
// spreadsheet, whose file name may be left empty for the default one.
class ReportOutputFields final : public QWidget {
    Q_OBJECT

public:
    explicit ReportOutputFields(QWidget* parent = nullptr);

    bool toSpreadsheet() const;
    // The name typed, as it stands; empty for the default name.
    QString typedFileName() const;

    QRadioButton* previewChoice() const { return m_preview; }
    QRadioButton* spreadsheetChoice() const { return m_spreadsheet; }
    QLineEdit* fileNameField() const { return m_fileName; }

private:
    void chooseFile();

    QRadioButton* m_preview;
    QRadioButton* m_spreadsheet;
    QLineEdit* m_fileName;
};
