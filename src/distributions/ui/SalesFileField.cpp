#include "distributions/ui/SalesFileField.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

SalesFileField::SalesFileField(QWidget* parent)
    : QWidget(parent)
    , m_path(new QLineEdit(this))
    , m_browse(new QPushButton(u"..."_s, this))
{
    m_browse->setAutoDefault(false);
    m_browse->setToolTip(u"Choisir le classeur à importer"_s);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_path, 1);
    layout->addWidget(m_browse);
    connect(m_browse, &QPushButton::clicked, this, &SalesFileField::browse);
    connect(m_path, &QLineEdit::textChanged, this, &SalesFileField::pathChanged);
}

QString SalesFileField::path() const
{
    return m_path->text().trimmed();
}

void SalesFileField::setPath(const QString& path)
{
    m_path->setText(path);
}

void SalesFileField::browse()
{
    const QString chosen = QFileDialog::getOpenFileName(this, u"Fichier à importer"_s, path(),
                                                        u"Fichiers Excel (*.xls *.xlsx)"_s);
    if (!chosen.isEmpty())
        setPath(chosen);
}
