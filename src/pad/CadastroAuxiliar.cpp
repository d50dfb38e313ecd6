/*
 * Edits small register tables through one generic class driven by a static list of column
 * definitions, so the registers share the same code. abrir has to come first: it loads one owner's
 * rows and keeps the type and code that confirmar stamps on what it saves. Panel values travel as
 * a map from column name to text, filled by valores or novo, checked by validar and written by
 * confirmar. confirmar and excluir both end in SalvarQuery, and only excluir reloads the rows
 * afterwards.
 */
#include "pad/CadastroAuxiliar.h"

#include "app/Mensagens.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/SalvarQuery.h"
#include "app/erros/MensagemErroBanco.h"
#include "app/texto/FuncoesDocumento.h"

#include <QCoreApplication>

namespace mavik {

// Other methods address campos by position: 0 is the year, 1 the code and, for the units, 2 the
// second part of the key. A definition that breaks this order would be sorted and year-checked on
// the wrong columns.
const std::vector<DefinicaoAuxiliar>& definicoesAuxiliares() {
  // Built on the first call and kept until the program ends, so the reference a CadastroAuxiliar
  // holds to one of its elements stays valid.
  static const std::vector<DefinicaoAuxiliar> d{
      {"Função",
       "MAVIK_FUNCAO",
       "FUNCTIPO",
       "FUNCCODENTGRP",
       {{"FUNCANO", "Ano", 4, "Informe o ano da função !"},
        {"FUNCCOD", "Código", 2, "Informe o código da função !"},
        {"FUNCNOME", "Nome", 80, "Informe o nome da função !"}}},
      {"Orgão",
       "MAVIK_ORGAO",
       "ORGTIPO",
       "ORGCODENTGRP",
       {{"ORGANO", "Ano", 4, "Informe o ano do órgão !"},
        {"ORGCOD", "Código", 2, "Informe o código do órgão !"},
        {"ORGNOME", "Nome", 80, "Informe o nome do órgão !"}}},
      {"Programa",
       "MAVIK_PROGRAMA",
       "PROGTIPO",
       "PROGCODENTGRP",
       {{"PROGANO", "Ano", 4, "Informe o ano do programa !"},
        {"PROGCOD", "Código", 4, "Informe o código do programa !"},
        {"PROGNOME", "Nome", 80, "Informe o nome do programa !"}}},
      {"Projeto\\Atividade",
       "MAVIK_PROJATIV",
       "PROJTIPO",
       "PROJCODENTGRP",
       {{"PROJANO", "Ano", 4, "Informe o ano do projeto/atividade !"},
        {"PROJCOD", "Código", 5, "Informe o código do projeto/atividade !"},
        {"PROJNOME", "Nome", 80, "Informe o nome do projeto/atividade !"},
        {"PROJINDENT", "Identificador", 2, "Informe o identificador do projeto/atividade !"}}},
      {"Rubrica",
       "MAVIK_RUBRICA",
       "RUBRTIPO",
       "RUBRCODENTGRP",
       {{"RUBRANO", "Ano", 4, "Informe o ano da rubrica !"},
        {"RUBRCOD", "Código", 15, "Informe o código da rubrica !"},
        {"RUBRNOME", "Nome", 110, "Informe o nome da rubrica !"},
        {"RUBRTPNIVEL", "Tipo de Nível", 1, "Informe o tipo de nível da rubrica !"},
        {"RUBRNUMNIVEL", "Número do Nível", 2, "Informe o número do nível da rubrica !"}}},
      {"Subfunções",
       "MAVIK_SUBFUNCAO",
       "SUBFUNCTIPO",
       "SUBFUNCENTGRP",
       {{"SUBFUNCANO", "Ano", 4, "Informe o ano da subfunção !"},
        {"SUBFUNCCOD", "Código", 3, "Informe o código da subfunção !"},
        {"SUBFUNCNOME", "Nome", 80, "Informe o nome da subfunção !"}}},
      {"Unidades Orçamentárias",
       "MAVIK_UNIORCAM",
       "UNITIPO",
       "UNICODENTGRP",
       {{"UNIANO", "Ano", 4, "Informe o ano da unidade orçamentária !"},
        {"UNICOD", "Órgão", 2, "Informe o código do órgão da unidade orçamentária !"},
        {"UNICODORC", "Código", 2, "Informe o código da unidade orçamentária !"},
        {"UNINOME", "Nome", 80, "Informe o nome da unidade orçamentária !"},
        {"UNIINDENT", "Identificador", 2, "Informe o identificador da unidade orçamentária !"},
        {"UNICNPJ", "CNPJ", 14, "Informe o CNPJ da unidade orçamentária !"}},
       "UNICNPJ"},
  };
  return d;
}

// Connection and definition are held by reference, so both must outlive this object.
CadastroAuxiliar::CadastroAuxiliar(ConexaoFB& conexao, const DefinicaoAuxiliar& definicao)
    : conexao_(conexao), definicao_(definicao), tabela_(conexao, QString::fromLatin1(definicao.tabela)) {
  tabela_.aoErroAplicar = [](const QString& erro) { MensagemErroBanco(erro); };
}

// For MAVIK_FUNCAO the clause becomes " WHERE FUNCTIPO = ? AND FUNCCODENTGRP = ? ORDER BY FUNCANO,
// FUNCCOD". A definition with colunaCnpj sorts by its first three columns instead of two.
void CadastroAuxiliar::abrir(const QString& tipo, int codigo) {
  // Kept for confirmar, which writes them into the row, and for excluir, which reopens with them.
  tipo_ = tipo;
  codigo_ = codigo;
  // By year and code (units: organ and unit).
  const QString porChave =
      definicao_.colunaCnpj ? QStringLiteral("%1, %2, %3")
                                  .arg(QString::fromLatin1(definicao_.campos[0].coluna),
                                       QString::fromLatin1(definicao_.campos[1].coluna),
                                       QString::fromLatin1(definicao_.campos[2].coluna))
                            : QStringLiteral("%1, %2").arg(QString::fromLatin1(definicao_.campos[0].coluna),
                                                           QString::fromLatin1(definicao_.campos[1].coluna));
  // Column names come from the constant definitions and go into the text; the owner's type and
  // code are bound as parameters.
  tabela_.abrir(QStringLiteral(" WHERE %1 = ? AND %2 = ? ORDER BY %3")
                    .arg(QString::fromLatin1(definicao_.colunaTipo),
                         QString::fromLatin1(definicao_.colunaDono), porChave),
                {tipo, codigo});
}

void CadastroAuxiliar::fechar() { tabela_.fechar(); }

QVariantMap CadastroAuxiliar::valores(int linha) const {
  QVariantMap v;
  for (const CampoAuxiliar& c : definicao_.campos) {
    const QVariant x = tabela_.valor(linha, QString::fromLatin1(c.coluna));
    // A null becomes an empty text and outer spaces go, so the panel and validar see one form of
    // "nothing filled in".
    v.insert(QString::fromLatin1(c.coluna), x.isNull() ? QString() : x.toString().trimmed());
  }
  return v;
}

// Only prepares the map. The table gains a row in confirmar, so abandoning a new record leaves
// nothing to undo.
QVariantMap CadastroAuxiliar::novo(int exercicio) const {
  QVariantMap v;
  for (const CampoAuxiliar& c : definicao_.campos) v.insert(QString::fromLatin1(c.coluna), QString());
  v.insert(QString::fromLatin1(definicao_.campos[0].coluna), QString::number(exercicio));
  return v;
}

QString CadastroAuxiliar::validar(const QVariantMap& valores) const {
  for (size_t i = 0; i < definicao_.campos.size(); ++i) {
    const CampoAuxiliar& c = definicao_.campos[i];
    const QString texto = valores.value(QString::fromLatin1(c.coluna)).toString().trimmed();
    // A column absent from the map also reads as empty here, so an incomplete map is refused like
    // an unfilled field.
    if (texto.isEmpty()) return QString::fromUtf8(c.falta);
    if (i == 0) {
      bool ok = false;
      texto.toInt(&ok);
      // Both tests are needed: "20a4" has four characters but is no number, and "24" is a number
      // but too short.
      if (!ok || texto.size() != 4) return QStringLiteral("Informe o ano com 4 dígitos !");
    }
    // The QByteArray makes this a comparison of contents; two const char* would compare addresses.
    // The null test first skips registers without a CNPJ column.
    if (definicao_.colunaCnpj && QByteArray(c.coluna) == definicao_.colunaCnpj && !ValidaCNPJ(texto))
      return QStringLiteral("CNPJ Inválido !!!");
  }
  return {};
}

bool CadastroAuxiliar::confirmar(std::optional<int> linha, const QVariantMap& valores) {
  const QString falta = validar(valores);
  if (!falta.isEmpty()) {
    Mensagem(falta, TipoMensagem::Aviso);
    return false;
  }
  // The row is inserted only after the checks pass, so a refused form adds none.
  const int l = linha ? *linha : tabela_.inserir();
  for (size_t i = 0; i < definicao_.campos.size(); ++i) {
    const QString coluna = QString::fromLatin1(definicao_.campos[i].coluna);
    const QString texto = valores.value(coluna).toString().trimmed();
    // The year is stored as a number, which validar has already shown to convert; the other
    // columns go in as trimmed text.
    tabela_.definirValor(l, coluna, i == 0 ? QVariant(texto.toInt()) : QVariant(texto));
  }
  // The owner is not among the panel's fields. Without these two values the saved row would not
  // match the filter of abrir.
  tabela_.definirValor(l, QString::fromLatin1(definicao_.colunaTipo), tipo_);
  tabela_.definirValor(l, QString::fromLatin1(definicao_.colunaDono), codigo_);
  if (!SalvarQuery(conexao_, {&tabela_})) {
    Mensagem(QStringLiteral("Erro ao Gravar o Regitro!!!"), TipoMensagem::Erro);
    return false;
  }
  return true;
}

// False means either that the person declined, with nothing changed, or that the save failed, with
// a message shown.
bool CadastroAuxiliar::excluir(int linha) {
  if (interacao().mensagem(QStringLiteral("Deseja Realmente Excluir o registro selecionado ?"),
                           QCoreApplication::applicationName(), TipoMensagem::Confirmacao,
                           Botoes::SimNao) != Resposta::Sim)
    return false;
  tabela_.excluir(linha);
  const bool ok = SalvarQuery(conexao_, {&tabela_});
  if (!ok) Mensagem(QStringLiteral("Erro ao Gravar o Regitro!!!"), TipoMensagem::Erro);
  // Reloads after success and failure alike, so row numbers taken before the call must not be
  // reused.
  abrir(tipo_, codigo_);
  return ok;
}

}  // namespace mavik
