-- The sample database of the sample project: customers and their orders.
CREATE TABLE Customers (
  CustomerID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name TEXT(50) NOT NULL,
  City TEXT(40),
  Active BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE Orders (
  OrderID INTEGER PRIMARY KEY AUTOINCREMENT,
  CustomerID INTEGER NOT NULL REFERENCES Customers(CustomerID),
  OrderDate DATETIME,
  Amount CURRENCY
);
CREATE INDEX OrdersByCustomer ON Orders (CustomerID, OrderDate);
INSERT INTO Customers (Name, City, Active) VALUES ('Ada Moreau', 'Lyon', 1);
INSERT INTO Customers (Name, City, Active) VALUES ('Bram O''Neill', 'Cork', 1);
INSERT INTO Customers (Name, City, Active) VALUES ('Chen Lu', 'Leeds', 0);
INSERT INTO Orders (CustomerID, OrderDate, Amount) VALUES (1, '2026-01-12', 120.50);
INSERT INTO Orders (CustomerID, OrderDate, Amount) VALUES (2, '2026-02-03', 75.00);
-- A saved select query (a view, which the DAO and ADO readers list as a query): the customers
-- still active.
CREATE VIEW ActiveCustomers AS SELECT CustomerID, Name, City FROM Customers WHERE Active <> 0;
