#pragma once
// The demo's procurement life cycle as the LicitaCon export reads it.

#include <QByteArray>
#include <QString>

namespace mavik {
class ConexaoFB;
}

namespace mavik::demo {

// Procurements under both laws for the city hall (a clean run) and the water autarchy
// (an event and a contract without their files, a contract without items), and a fifth
// entity outside the consolidated group whose commission lacks its act (its run is
// refused). `arquivoMavikParamDados` gets the output folder the run offers first.
void gerarLicitacon(ConexaoFB& conexao, int ano, const QString& pastaSaida,
                    const QString& arquivoMavikParamDados);

// The city hall's procurements of every modality with their court columns, sessions,
// appeals and documents (DemoLicitacaoProcessos.cpp).
void gerarLicitacaoProcessos(ConexaoFB& conexao, int ano);

// A small valid PDF with one page of text; with `digitalizada`, a page holding a large
// uncompressed grey image, as a scanner writes it (big enough to shrink).
QByteArray pdfDemo(const QString& titulo, bool digitalizada = false);

}  // namespace mavik::demo
