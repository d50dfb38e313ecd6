// The whole PAD run of one month against Firebird alone on every statement it executes.
//
//   bench_sql_pad --config KLOV.INI --mes 12 --entidade 1 [--arquivos A,B] --gravar ARQUIVO
//     runs the whole PAD set (or the items listed, as `mavik-cli pad --arquivos`) as
//     `mavik-cli pad` does (the checks before the files included) and records each statement the module
//     sends, with its parameters and the file being written, into ARQUIVO (one JSON object a line); it prints
//     the time of each file of that run.
//   bench_sql_pad --config KLOV.INI --reproduzir ARQUIVO
//     runs the recorded statements again through the client library, parameters
//     written as literals, every row fetched into a buffer and dropped; it prints the
//     time per file and in all.
#include "SessaoFB.h"
#include "app/EscolhaEntidade.h"
#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/ObservadorSql.h"
#include "app/banco/Tdm.h"
#include "app/configuracao/Inicializacao.h"
#include "pad/TabelaArquivosPAD.h"
#include "pad/TdmPAD.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace mavik;
using namespace mavik::bench;

namespace {

// As the command line without --sim: questions answered "no", nothing shown.
class InteracaoBench final : public Interacao {
 public:
  // Button sets without a "no" get Ok, so a run never waits for a person.
  Resposta mensagem(const QString&, const QString&, TipoMensagem, Botoes botoes) override {
    return (botoes == Botoes::SimNao || botoes == Botoes::SimNaoCancelar || botoes == Botoes::NaoSim)
               ? Resposta::Nao
               : Resposta::Ok;
  }
  void aguarde(const QString&) override {}
  void status(const QString&) override {}
  void progresso(Barra, int, int) override {}
  void processarEventos() override {}
  bool cancelado() const override { return false; }
};

// The observer receives just the SQL and its parameters, so the output file and the current item
// reach it through these two globals. The pointer refers to a local of gravarExecucao and is valid
// only while that function runs.
QFile* gravacao = nullptr;
// Labels every statement sent before the first item starts, application startup included.
QString itemAtual = QStringLiteral("(verificações)");

// Writes one statement as one compact JSON line, which is what lets reproduzir parse the file line
// by line. Each parameter becomes an object whose single key tells comLiterais how to write the
// literal: nulo, data, numero or texto.
void gravar(const QString& sql, const QVariantList& parametros) {
  QJsonArray ps;
  for (const QVariant& p : parametros) {
    QJsonObject o;
    // Tested before the types, because a QVariant can be null and still carry a type such as
    // QDate.
    if (p.isNull()) {
      o[QStringLiteral("nulo")] = true;
    } else if (p.typeId() == QMetaType::QDate) {
      o[QStringLiteral("data")] = p.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    } else if (p.typeId() == QMetaType::QDateTime) {
      o[QStringLiteral("data")] = p.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    } else if (p.typeId() == QMetaType::Int || p.typeId() == QMetaType::LongLong ||
               p.typeId() == QMetaType::UInt || p.typeId() == QMetaType::ULongLong ||
               p.typeId() == QMetaType::Double) {
      // Stored as a JSON string, since comLiterais reads it back with toString, which yields an
      // empty string for a JSON number.
      o[QStringLiteral("numero")] = p.toString();
    } else {
      o[QStringLiteral("texto")] = p.toString();
    }
    ps.append(o);
  }
  QJsonObject linha{{QStringLiteral("arquivo"), itemAtual}, {QStringLiteral("sql"), sql}};
  if (!ps.isEmpty()) linha[QStringLiteral("parametros")] = ps;
  gravacao->write(QJsonDocument(linha).toJson(QJsonDocument::Compact) + '\n');
}

// The statement with each "?" outside quotes replaced by its value as a literal.
QString comLiterais(const QString& sql, const QJsonArray& parametros) {
  QString r;
  qsizetype n = 0;
  // Null outside quotes, otherwise the quote character that opened the current stretch. A doubled
  // quote closes and reopens it, so a "?" later in the same literal is still left alone.
  QChar aspas;
  for (const QChar c : sql) {
    if (!aspas.isNull()) {
      if (c == aspas) aspas = QChar();
      r += c;
    } else if (c == u'\'' || c == u'"') {
      aspas = c;
      // With the text parameter D'AVILA, A = ? AND B = '?' becomes A = 'D''AVILA' AND B = '?'.
      // Once the parameters run out, a further "?" is copied unchanged.
      r += c;
    } else if (c == u'?' && n < parametros.size()) {
      const QJsonObject o = parametros[n++].toObject();
      if (o.contains(QStringLiteral("nulo")))
        r += QStringLiteral("NULL");
      else if (o.contains(QStringLiteral("numero")))
        r += o[QStringLiteral("numero")].toString();
      else {
        const QString v = o.contains(QStringLiteral("data")) ? o[QStringLiteral("data")].toString()
                                                             : o[QStringLiteral("texto")].toString();
        r += u'\'' + QString(v).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
      }
    } else {
      r += c;
    }
  }
  return r;
}

// Runs the real generation with the observer installed, timing each item as it goes. The setup
// order matters: output file, interaction and observer must be in place before the application
// starts, and they are taken down around the destruction of the context.
int gravarExecucao(const QString& config, int mes, int entidade, const QStringList& itens,
                   const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    falhar(QStringLiteral("Não foi possível gravar ") + arquivo);
  // Must precede the observer, because gravar uses the pointer without checking it.
  gravacao = &f;
  InteracaoBench porta;
  definirInteracao(&porta);
  registrarTdmPAD();
  definirObservadorSql(&gravar);  // the start of the application included
  auto contexto = iniciarAplicacao(config);
  auto* pad = contexto->moduloComo<TdmPAD>(Modulo::PAD);
  SelecaoPAD selecao;
  selecao.mes = mes;
  selecao.geraPor = kPorEntidade;
  selecao.codEntidade = QString::number(entidade);
  // Starts with every requested name and loses each one found in the list; what remains is unknown
  // and stops the run before any file is generated.
  QStringList desconhecidos = itens;
  for (const ArquivoDaLista& item : arquivosPAD()) {
    const QString nome = QString::fromLatin1(item.item);
    desconhecidos.removeAll(nome);
    // An empty request marks every item that has an escritor. An item without one counts as known
    // but is never marked, even when named.
    if (item.escritor && (itens.isEmpty() || itens.contains(nome))) selecao.marcados.insert(nome);
  }
  if (!desconhecidos.isEmpty())
    falhar(QStringLiteral("Arquivo(s) desconhecido(s): ") + desconhecidos.join(QStringLiteral(", ")));
  pad->lerParametrosGerais();

  QElapsedTimer relogio;
  relogio.start();
  std::vector<std::pair<QString, double>> tempos;
  // The time elapsed when an item starts belongs to the previous one, so it is stored under the
  // old label before the label changes. The first call therefore closes the checks.
  pad->aoIniciarArquivo = [&](const QString& item) {
    tempos.emplace_back(itemAtual, relogio.nsecsElapsed() / 1e6);
    relogio.restart();
    itemAtual = item;
  };
  QStringList memo;
  const ResultadoPAD r = pad->GerarArquivos(selecao, memo);
  // No further item start closes the last one, so it is closed here.
  tempos.emplace_back(itemAtual, relogio.nsecsElapsed() / 1e6);
  // Removed before the context goes, so statements sent during teardown are not recorded; the
  // interaction is withdrawn last, as porta is a local.
  definirObservadorSql(nullptr);
  contexto.reset();
  definirInteracao(nullptr);
  // A run that finished with errors still counts as a complete recording; any other result ends
  // the process with the memo's messages.
  if (r != ResultadoPAD::Sucesso && r != ResultadoPAD::ComErros)
    falhar(QStringLiteral("A geração não terminou: ") + memo.join(QStringLiteral("; ")));
  std::sort(tempos.begin(), tempos.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [item, ms] : tempos) std::printf("%-16s %10.1f ms\n", qPrintable(item), ms);
  return 0;
}

// Loads and rewrites all statements before the clock starts, so parsing and literal substitution
// stay out of the times. Every recorded statement is executed, those that change data included,
// and SessaoFB commits its transaction when destroyed.
int reproduzir(const QString& config, const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) falhar(QStringLiteral("Não foi possível ler ") + arquivo);
  struct Comando {
    QString arquivo, sql;
  };
  std::vector<Comando> comandos;
  while (!f.atEnd()) {
    const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
    // A blank or unparsable line gives an empty object and is skipped.
    if (o.isEmpty()) continue;
    comandos.push_back(
        {o[QStringLiteral("arquivo")].toString(),
         comLiterais(o[QStringLiteral("sql")].toString(), o[QStringLiteral("parametros")].toArray())});
  }
  QElapsedTimer total;
  total.start();
  auto contexto = iniciarAplicacao(config);
  ConexaoFB& conexao = contexto->dm().Conexao();
  SessaoFB sessao(conexao.textoBanco(), conexao.credenciais());
  std::map<QString, std::pair<double, qint64>> porArquivo;  // ms, statements
  qint64 linhas = 0;
  double somaMs = 0;
  for (const Comando& c : comandos) {
    const SessaoFB::Medida m = sessao.executar(c.sql);
    // A file seen for the first time starts at zero for both time and count.
    auto& [ms, n] = porArquivo[c.arquivo];
    ms += m.prepararMs + m.executarMs;
    ++n;
    linhas += m.linhas;
    somaMs += m.prepararMs + m.executarMs;
  }
  // The map is ordered by name, so its entries are copied to be sorted by time, slowest first.
  std::vector<std::pair<QString, std::pair<double, qint64>>> ordem(porArquivo.begin(), porArquivo.end());
  std::sort(ordem.begin(), ordem.end(),
            [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
  for (const auto& [item, v] : ordem)
    std::printf("%-16s %10.1f ms  %6lld comando(s)\n", qPrintable(item), v.first,
                static_cast<long long>(v.second));
  std::printf("comandos  %lld, linhas buscadas %lld\n", static_cast<long long>(comandos.size()),
              static_cast<long long>(linhas));
  std::printf("consultas %10.1f ms\n", somaMs);
  std::printf("processo  %10.1f ms (início da aplicação incluído)\n", total.nsecsElapsed() / 1e6);
  return 0;
}

}  // namespace

// Recording wins when both modes are given. Month and entity are checked only for recording, and
// before gravarExecucao is entered, so a bad number exits without truncating the output file.
// Without --arquivos the split yields an empty list, which means all items.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  p.setApplicationDescription(
      QStringLiteral("Geração PAD inteira contra só o Firebird em todos os comandos que ela executa."));
  p.addHelpOption();
  p.addOption(
      {QStringLiteral("config"), QStringLiteral("KLOV.INI do município."), QStringLiteral("ARQUIVO")});
  p.addOption({QStringLiteral("mes"), QStringLiteral("Mês de referência (1 a 12)."), QStringLiteral("MM"),
               QStringLiteral("12")});
  p.addOption({QStringLiteral("entidade"), QStringLiteral("Código da entidade contábil."),
               QStringLiteral("N"), QStringLiteral("1")});
  p.addOption({QStringLiteral("arquivos"),
               QStringLiteral("Só estes itens da lista, separados por vírgula (padrão: todos)."),
               QStringLiteral("A,B")});
  p.addOption({QStringLiteral("gravar"), QStringLiteral("Executa a geração e grava seus comandos."),
               QStringLiteral("ARQUIVO")});
  p.addOption({QStringLiteral("reproduzir"), QStringLiteral("Executa os comandos gravados só no Firebird."),
               QStringLiteral("ARQUIVO")});
  p.process(app);
  try {
    const QString config = p.value(QStringLiteral("config"));
    if (p.isSet(QStringLiteral("gravar")))
      return gravarExecucao(config, inteiro(p, QStringLiteral("mes"), 1, 12),
                            inteiro(p, QStringLiteral("entidade"), 1, 999999),
                            p.value(QStringLiteral("arquivos")).toUpper().split(u',', Qt::SkipEmptyParts),
                            p.value(QStringLiteral("gravar")));
    if (p.isSet(QStringLiteral("reproduzir")))
      return reproduzir(config, p.value(QStringLiteral("reproduzir")));
    falhar(QStringLiteral("Informe --gravar ARQUIVO ou --reproduzir ARQUIVO."));
  } catch (const std::exception& e) {
    falhar(QString::fromUtf8(e.what()));
  }
}
