#pragma once
// Package batching: small requests of one kind are gathered into one package request whose
// listing names every wanted item.
#include "net/DownloadRecords.h"

#include <memory>
#include <string>

namespace KES::ENLACER_lib {

// Puts `DP` (a request whose row batches requests) into the first waiting package it may join,
// which puts the scheduler off by five frames, and resets `DP`; or turns `DP` itself into a new
// package listed in the pending table. An item id that the chosen package holds already is not
// added twice: its task item waits on the held one's. An id that holds a listing separator
// ("," "?" "|" "$") is not listed: its task item fails and its receivers are told it is not
// found. Returns the package that carries the request (nullptr, logged, for a request without
// descriptor or row, or one that failed so).
std::shared_ptr<DESCARGA_PENDIENTE> AddToSimilarPACKAGE(const std::shared_ptr<DESCARGA_PENDIENTE>& DP);
// The listing length estimate: over the sub-requests, id + data hash + 2 characters. 0 for none.
int Get_listado_length(const DESCARGA_PENDIENTE& DP);
// The listing text "Instruction|id,id?hash$Instruction|..." grouped by instruction number
// ascending (an id that holds a separator is listed as it is, with an error logged; a hash that
// holds one is left out, logged).
std::string ListadoText(const SubPaquetesTable& SubPaquetes);
// ENC_lib::StrToB64GZipped of the listing text, logged with the number of sub-requests; the
// value of the package's one parameter. An empty or missing table gives the empty listing's.
std::string GenerarListadoDeSubpaquetes(const std::shared_ptr<SubPaquetesTable>& SubPaquetes);

} // namespace KES::ENLACER_lib
