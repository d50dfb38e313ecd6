#include "mapping/PesquisaFornecedor.h"

#include "app/erros/Erros.h"
#include "app/texto/FuncoesDocumento.h"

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
  // A letter (alphanumeric CNPJ) or any other non-digit fails the check digits.
  auto confere = [](bool (*validador)(const QString&), const QString& t) {
    try {
      return validador(t);
    } catch (const ErroConversao&) {
      return false;
    }
  };
  if (texto.size() < 14) {
    if (!confere(ValidaCPF, texto)) {
      r.valido = false;
      r.erro = QStringLiteral("CPF Inválido !!!");
      return r;
    }
    r.texto = texto.mid(0, 3) + u'.' + texto.mid(3, 3) + u'.' + texto.mid(6, 3) + u'-' + texto.mid(9, 2);
    return r;
  }
  if (!confere(ValidaCNPJ, texto)) {
    r.valido = false;
    r.erro = QStringLiteral("CNPJ Inválido !!!");
    return r;
  }
  r.texto = texto.mid(0, 2) + u'.' + texto.mid(2, 3) + u'.' + texto.mid(5, 3) + u'/' + texto.mid(8, 4) +
            u'-' + texto.mid(12, 2);
  return r;
}

}  // namespace mavik
