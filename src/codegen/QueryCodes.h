#pragma once
// The function codes of the query page both code wizards offer (FunctionSub on the "Procedure"
// tab): run a statement, run a stored query by name, create a stored query.
namespace qv::QueryCode {

enum Code { ExecuteSql = 24, ExecuteByName = 25, CreateQuery = 26 };

}  // namespace qv::QueryCode
