/*
 * Turns the previous year's cumulative ledger files into movements per bimester and stores them
 * for one owner. The list of periods drives everything: the file list is validated against it,
 * each file is read in its order, and the difference from the account's last known figure is added
 * to the period's bimester. Results stay in memory until the last file has been read, and the
 * table is replaced only if none failed. One import runs at a time, and errors come back as
 * messages in the result.
 */
#include "pad/CriacaoBVMOVANT.h"

#include "app/Cancelamento.h"
#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"
#include "pad/LeituraArquivoAnterior.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <array>

namespace mavik {
namespace {

using namespace leitura;

const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Debit and credit of one account and organ.
struct Movimento {
  // Holds a cumulative figure while a file is read and a period's difference once it sits in
  // Conta::bimestres.
  Valor debito;
  Valor credito;
};

// One future table row: an account and organ pair with its six bimesters, which start at zero and
// stay so where no file brings a movement.
struct Conta {
  QString codigo;
  QString orgao;
  QString arquivo;  // where it first appeared (a rejected row names it)
  int linha = 0;
  std::array<Movimento, 6> bimestres{};
};

// The control character 0x1F keeps the two parts apart, so "12" + "3" and "1" + "23" give
// different keys.
QString chave(const QString& conta, const QString& orgao) { return conta + QChar(0x1F) + orgao; }

QString caminhoExibido(const QString& arquivo) { return imprimivel(QDir::toNativeSeparators(arquivo)); }

// The last month of a period: the month itself from 2020, the bimester's second before.
int mesFinal(int exercicio, size_t indice) {
  // Index 2 is June (2 * 3) for exercise 2019, but March for 2020.
  return exercicio <= 2019 ? 2 * int(indice + 1) : int(indice + 1);
}

// The header's period end (23-30, ddmmyyyy) must fall in the month of its place in the
// list: twelve copies of December would otherwise be taken as the twelve months.
QString conferirPeriodo(const ArquivoLido& lido, const QString& caminho, const PeriodoBVMOVANT& periodo,
                        int exercicio, size_t indice) {
  // Position 23 counted from one is index 22 here.
  const QString fim = lido.cabecalho.mid(22, 8);
  const QString esperado =
      QStringLiteral("%1%2").arg(mesFinal(exercicio, indice), 2, 10, QLatin1Char('0')).arg(exercicio - 1);
  // Skipping two characters leaves month and year, so the day is not compared. For exercise 2024
  // and index 1, a header end of "28022023" gives "022023", which matches.
  if (fim.mid(2) == esperado) return {};
  return QStringLiteral("Verifique o arquivo : ") + caminhoExibido(caminho) +
         QStringLiteral("\n\npois o mesmo não pertence ao período informado\n\nPeríodo do arquivo : até ") +
         imprimivel(QStringView(fim).left(2)) + QLatin1Char('/') + imprimivel(QStringView(fim).mid(2, 2)) +
         QLatin1Char('/') + imprimivel(QStringView(fim).mid(4)) + QStringLiteral("\nPeríodo esperado : ") +
         periodo.descricao + QStringLiteral(" de ") + QString::number(exercicio - 1);
}

}  // namespace

// The order of this list is a contract: callers match files to periods by index, and
// conferirPeriodo derives the expected month from the same index.
std::vector<PeriodoBVMOVANT> periodosBVMOVANT(int exercicio) {
  const QString anterior = QString::number(exercicio - 1);
  std::vector<PeriodoBVMOVANT> p;
  if (exercicio <= 2019) {
    for (int b = 1; b <= 6; ++b) {
      const QString arquivo = b < 6 ? QStringLiteral("4.3.8. Arquivo BAL_VER.TXT")
                                    : QStringLiteral("4.3.9. Arquivo BVER_ENC.TXT");
      p.push_back(
          {b, QStringLiteral("%1º bimestre").arg(b),
           QStringLiteral("  Caminho do Arquivo %1 - %2º Bimestre de %3").arg(arquivo).arg(b).arg(anterior)});
    }
  } else {
    for (int m = 1; m <= 12; ++m) {
      const QString mes = QString::fromUtf8(kMeses[m - 1]);
      // Consecutive months can share a bimester, which is why the reader adds to a bimester's
      // movement instead of assigning it.
      p.push_back({bimestreDoMes(m), QStringLiteral("mês de ") + mes,
                   QStringLiteral("  Caminho do Arquivo 4.3.8. Arquivo BAL_VER.TXT - Mês %1 de %2")
                       .arg(mes, anterior)});
    }
  }
  return p;
}

// Gathers the problems of all periods instead of stopping at the first, so the person can correct
// the list in one go.
QStringList ValidaArquivosBVMOVANT(int exercicio, const QStringList& arquivos) {
  const QString ano = QString::number(exercicio - 1);
  const auto periodos = periodosBVMOVANT(exercicio);
  QStringList erros;
  QHash<QString, int> vistos;  // canonical path -> period index
  for (size_t i = 0; i < periodos.size(); ++i) {
    const QString& descricao = periodos[i].descricao;
    // A list shorter than the periods reads as empty names, so each absent file gets its own
    // message.
    const QString arquivo = static_cast<qsizetype>(i) < arquivos.size()
                                ? arquivos[static_cast<qsizetype>(i)].trimmed()
                                : QString();
    if (arquivo.isEmpty()) {
      erros << QStringLiteral("Arquivo referente ao %1 de %2, não foi informado").arg(descricao, ano);
      continue;
    }
    const QFileInfo info(arquivo);
    if (!info.isFile()) {
      erros << QStringLiteral("Arquivo %1, referente ao %2 de %3, não foi encontrado")
                   .arg(caminhoExibido(arquivo), descricao, ano);
      continue;
    }
    // The canonical path resolves links and relative parts, so one file written in two ways is
    // still caught as a duplicate.
    const QString canonico = info.canonicalFilePath();
    if (vistos.contains(canonico)) {
      erros << QStringLiteral("Arquivo : %1, já informado para períodos diferentes.")
                   .arg(caminhoExibido(arquivo));
      continue;
    }
    vistos.insert(canonico, static_cast<int>(i));
  }
  // Surplus entries have no period and were not visited by the loop, so they are reported here by
  // count.
  if (arquivos.size() > static_cast<qsizetype>(periodos.size()))
    erros << QStringLiteral("Foram informados %1 arquivos; são %2 períodos.")
                 .arg(arquivos.size())
                 .arg(periodos.size());
  return erros;
}

namespace {

ResultadoImportacao lerEGravar(ConexaoFB& conexao, const DonoImportacao& dono, const QStringList& arquivos) {
  ResultadoImportacao resultado;
  // This also guards the indexing below: an accepted list has exactly one name per period.
  const QStringList invalidos = ValidaArquivosBVMOVANT(dono.exercicio, arquivos);
  if (!invalidos.isEmpty()) {
    resultado.ok = false;
    resultado.mensagens = invalidos;
    return resultado;
  }
  const auto periodos = periodosBVMOVANT(dono.exercicio);

  // Every file is read before the table is touched.
  std::vector<Conta> contas;
  // Holds positions in contas, not pointers, because the vector may move its elements as it grows.
  QHash<QString, size_t> porChave;
  QHash<QString, Movimento> acumuladoAnterior;  // the last cumulative figure of each account
  for (size_t i = 0; i < periodos.size(); ++i) {
    const QString caminho = arquivos[static_cast<qsizetype>(i)].trimmed();
    const QFileInfo info(caminho);
    ResultadoArquivo r;
    r.item = QStringLiteral("BVMOVANT");
    r.arquivo = caminhoExibido(caminho);
    ArquivoLido lido;
    try {
      // The sixth bimester's file up to 2019 is the closing BVER_ENC, of the same layout.
      QString erro = lerArquivo(info.absolutePath(), {info.fileName()}, dono, lido,
                                larguraDoLeiaute(QStringLiteral("BAL_VER")));
      // The period is checked only after a successful read, since it needs the header that
      // lerArquivo fills in.
      if (erro.isEmpty()) erro = conferirPeriodo(lido, caminho, periodos[i], dono.exercicio, i);
      // Raised so that a returned error text takes the same path as an exception from exigir or
      // exigirValor.
      if (!erro.isEmpty()) throw ErroMavik(erro);
      // The file's cumulative figure per account (an account may span several lines).
      QHash<QString, Movimento> acumulado;
      // Keeps the accounts in order of first appearance in this file, since a QHash has no fixed
      // order.
      QStringList ordem;
      ProgressoLinhas progresso(QStringLiteral("Aguarde..importando arquivo ") + lido.nome,
                                qsizetype(lido.dados.size()));
      for (const LinhaArquivo& l : lido.dados) {
        progresso.avancar();
        const QString conta = exigir(lido.nome, l, 1, 20).trimmed();
        const QString orgao = exigir(lido.nome, l, 21, 4).trimmed();
        const Valor debito = exigirValor(lido.nome, l, 51);
        const Valor credito = exigirValor(lido.nome, l, 64);
        const QString k = chave(conta, orgao);
        if (!porChave.contains(k)) {
          // The size before the push_back is the index the new account is about to get.
          porChave.insert(k, contas.size());
          contas.push_back({conta, orgao, r.arquivo, l.numero, {}});
        }
        // Must be tested before the operator[] below, which creates the entry and would make every
        // account look already seen.
        if (!acumulado.contains(k)) ordem << k;
        Movimento& m = acumulado[k];
        m.debito += debito;
        m.credito += credito;
        ++r.linhasUsadas;
      }
      // An account missing from a later file had no movement in that period.
      const size_t b = static_cast<size_t>(periodos[i].bimestre - 1);
      // Differences are taken only after the whole file is summed, because an account may span
      // several lines. With cumulative debits of 100 in January and 250 in February, bimester 1
      // receives 100 and then 150, 250 in all.
      for (const QString& k : ordem) {
        const Movimento atual = acumulado.value(k);
        const Movimento antes = acumuladoAnterior.value(k);
        Movimento& destino = contas[porChave.value(k)].bimestres[b];
        destino.debito += atual.debito - antes.debito;
        destino.credito += atual.credito - antes.credito;
        // An account absent from a file keeps its older figure here. If it stood at 250 in
        // February, is missing in March and returns with 400 in April, April receives 150.
        acumuladoAnterior.insert(k, atual);
      }
    } catch (const ErroMavik& e) {
      r.erro = QStringLiteral("Ocorreu erro na carga do arquivo : ") + r.arquivo + QLatin1Char('\n') +
               e.mensagem();
      // The loop goes on to the next file, so one attempt reports the errors of all of them.
      // Differences computed after a failure are never stored.
      resultado.ok = false;
      resultado.mensagens << r.erro;
    }
    resultado.arquivos.push_back(r);
  }
  // Past this point every file was read without error; before it the database has not been
  // changed.
  if (!resultado.ok) return resultado;

  ResultadoArquivo tabela;
  tabela.item = QStringLiteral("BVMOVANT");
  tabela.tabela = QStringLiteral("MAVIK_BVMOVANT");
  const QVariantList doDono{dono.tipo, dono.codigo};
  try {
    TransacaoFB transacao(conexao);
    // Counted before the DELETE, as the rows removed are reported in the result.
    tabela.excluidas =
        conexao
            .valor(QStringLiteral("SELECT COUNT(*) FROM MAVIK_BVMOVANT WHERE TIPO = ? AND CODENTGRP = ?"),
                   doDono)
            .toInt();
    conexao.executar(QStringLiteral("DELETE FROM MAVIK_BVMOVANT WHERE TIPO = ? AND CODENTGRP = ?"), doDono);
    const QString insercao = QStringLiteral(
        "INSERT INTO MAVIK_BVMOVANT (CODRECEITA, CODORGAO, MOVDEBPRIBIM, MOVCREPRIBIM, MOVDEBSEGBIM, "
        "MOVCRESEGBIM, MOVDEBTERBIM, MOVCRETERBIM, MOVDEBQUABIM, MOVCREQUABIM, MOVDEBQUIBIM, MOVCREQUIBIM, "
        "MOVDEBSEXBIM, MOVCRESEXBIM, TIPO, CODENTGRP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)");
    ProgressoLinhas progresso(QStringLiteral("Aguarde..gravando a tabela MAVIK_BVMOVANT"),
                              qsizetype(contas.size()));
    for (const Conta& c : contas) {
      progresso.avancar();
      QVariantList v{c.codigo, c.orgao};
      // Six debit and credit pairs follow the account and organ, in the column order of the
      // INSERT; with the owner's type and code that makes its sixteen parameters.
      for (const Movimento& m : c.bimestres) v << m.debito.texto(2) << m.credito.texto(2);
      v << dono.tipo << dono.codigo;
      try {
        conexao.executar(insercao, v);
      } catch (const ErroBanco& e) {
        // A concurrency conflict is not the fault of a file line, so it goes on unchanged for the
        // outer handler to word. Other refusals are wrapped with the file and line where the
        // account first appeared.
        if (conflitoConcorrente(e.mensagem())) throw;
        throw ErroBanco(QStringLiteral("Arquivo %1, linha %2: o banco de dados recusou o registro.\n%3")
                            .arg(c.arquivo)
                            .arg(c.linha)
                            .arg(e.mensagem()));
      }
      ++tabela.incluidas;
    }
    // Confirmed only after the last row, so the deletion and the new rows take effect together.
    transacao.confirmar();
  } catch (const ErroMavik& e) {
    resultado.ok = false;
    resultado.mensagens << (conflitoConcorrente(e.mensagem())
                                ? mensagemImportacaoConcorrente(QStringLiteral("do arquivo BVMOVANT"), dono,
                                                                e.mensagem())
                                : e.mensagem());
    return resultado;
  }
  resultado.arquivos.push_back(tabela);
  return resultado;
}

}  // namespace

ResultadoImportacao CriaArquivoBVMOVANT(ConexaoFB& conexao, const DonoImportacao& dono,
                                        const QStringList& arquivos) {
  // Held until the function returns, so it covers both the reading and the writing.
  const ImportacaoUnica vez;
  if (!vez.obtida()) return {false, {}, {ImportacaoUnica::mensagem()}};
  try {
    return lerEGravar(conexao, dono, arquivos);
  } catch (const CanceladoPeloUsuario&) {
    ResultadoImportacao r;
    r.ok = false;
    r.mensagens << CanceladoPeloUsuario::mensagem();
    return r;
  }
}

}  // namespace mavik
