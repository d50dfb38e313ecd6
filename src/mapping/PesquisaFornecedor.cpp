#include "mapping/PesquisaFornecedor.h"

#include "app/erros/Erros.h"
#include "app/texto/FuncoesDocumento.h"

#include <QRegularExpression>
#include <QStringList>

namespace mavik {

FiltroSQL SqlPesquisaFornecedor(const FiltroFornecedor& filtro) {
  QStringList condicoes;
  FiltroSQL r;
  if (!filtro.nome.isEmpty()) {
    const FiltroSQL nome = FiltroLikeEParametros(QStringLiteral("NOME"), filtro.nome);
    condicoes << nome.sql;
    r.parametros << nome.parametros;
  }
  if (!filtro.documento.isEmpty()) {
    condicoes << QStringLiteral("insmf=?");
    r.parametros << filtro.documento;
  }
  if (filtro.tag == kTagPessoaFisica) condicoes << QStringLiteral("CODTIP = '02' ");
  if (!filtro.codifLista.isEmpty()) condicoes << filtro.codifLista;
  r.sql =
      QStringLiteral("select CODIF,NOME,INSMF,ENDER,CEPCI,BAIRRO,CEP,TELEF,FAX,CONTATO,EMAIL FROM DESFOR D ");
  for (qsizetype i = 0; i < condicoes.size(); ++i)
    r.sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condicoes[i];
  return r;
}

QString DocumentoParaEdicao(const QString& texto, int exercicio) {
  return exercicio >= 2026 ? SoNumeroCNPJ(texto, exercicio) : SoNumero(texto);
}

DocumentoVerificado VerificaDocumento(const QString& texto) {
  DocumentoVerificado r;
  r.texto = texto;
  if (texto.isEmpty()) return r;
  // The field may already show the masked form (after a search): the check and the choice
  // between CPF and CNPJ look at the characters without the mask's punctuation.
  QString d = texto;
  d.remove(QRegularExpression(QStringLiteral("[./-]")));
  // A letter (alphanumeric CNPJ) or any other non-digit fails the check digits.
  auto confere = [](bool (*validador)(const QString&), const QString& t) {
    try {
      return validador(t);
    } catch (const ErroConversao&) {
      return false;
    }
  };
  if (d.size() < 14) {
    if (!confere(ValidaCPF, d)) {
      r.valido = false;
      r.erro = QStringLiteral("CPF Inválido !!!");
      return r;
    }
    r.texto = d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    return r;
  }
  if (!confere(ValidaCNPJ, d)) {
    r.valido = false;
    r.erro = QStringLiteral("CNPJ Inválido !!!");
    return r;
  }
  r.texto = d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
  return r;
}

}  // namespace mavik
