#pragma once
// The record layouts of the PAD files as data: per file, its fields (name, start, width,
// kind). The Conferência reads every file through this table and nothing else, so a
// new revision of the court's layout is a new table, not new code. The writers do not
// use it: a file written by them is checked against an independent statement of the
// layout.

#include "app/texto/Valor.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QStringList>
#include <optional>
#include <vector>

namespace mavik::conferencia {

enum class TipoCampo {
  Numerico,         // digits only
  Texto,            // anything
  Valor,            // amount in cents, digits only, no sign
  Sinal,            // "+" or "-", the sign of the amount before it
  ValorSinalizado,  // amount in cents: digits, or "-" and one digit fewer
  Data,             // DDMMYYYY, digits (zeros when absent)
  Brancos,          // spaces only
  Zeros,            // "0" only
};

struct CampoLayout {
  QString nome;
  int inicio = 1;  // 1-based, as the layouts count
  int largura = 0;
  TipoCampo tipo = TipoCampo::Texto;
  int fim() const { return inicio + largura - 1; }
};

struct LayoutArquivo {
  QString arquivo;             // the name token, e.g. "EMPENHO"
  QStringList outrosNomes;     // other file names of the same layout ("SUBFUNC")
  int larguraCabecalho = 118;  // 130 for the files with the remittance field
  // The accepted data-line widths: the layout's own, and a shorter one for a file
  // whose single record is a text of either width (LEIAME). Empty: no data lines.
  std::vector<int> larguras;
  std::vector<CampoLayout> campos;

  const CampoLayout* campo(const QString& nome) const;
  QStringList nomesDeArquivo() const { return QStringList{arquivo} + outrosNomes; }
};

struct RevisaoLayouts {
  QString nome;
  std::vector<LayoutArquivo> arquivos;

  const LayoutArquivo* layout(const QString& arquivo) const;
};

// The layout revision the module writes.
const RevisaoLayouts& layoutsVigentes();

// An amount field of a record: cents, an unsigned amount taking the sign of the sign
// field right after it when the layout has one. Empty when the record is too short for
// the field, the field is unreadable, or the amount lies outside the money type's range.
std::optional<Valor> valorDoCampo(const LayoutArquivo& layout, const CampoLayout& campo,
                                  QStringView linha);
// The same over the Windows-1252 bytes of a record.
std::optional<Valor> valorDoCampo(const LayoutArquivo& layout, const CampoLayout& campo,
                                  QByteArrayView linha);

}  // namespace mavik::conferencia
