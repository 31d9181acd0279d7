#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The "Fichier à importer" of the sales imports: the path of a workbook and
// a button that chooses it in the file dialog.
class SalesFileField final : public QWidget {
    Q_OBJECT

public:
    explicit SalesFileField(QWidget* parent = nullptr);

    QString path() const;
    void setPath(const QString& path);
    QLineEdit* pathField() const { return m_path; }
    QPushButton* browseButton() const { return m_browse; }

Q_SIGNALS:
    void pathChanged();

private:
    void browse();

    QLineEdit* m_path;
    QPushButton* m_browse;
};
