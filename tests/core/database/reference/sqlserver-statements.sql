SELECT 1 FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME = ?
SELECT 1 FROM sys.databases WHERE name = ?
CREATE DATABASE [Tovrelt3]
USE [Tovrelt3];
DECLARE @model nvarchar(60) = (SELECT recovery_model_desc FROM sys.databases WHERE database_id = DB_ID());
ALTER DATABASE [Tovrelt3] SET RECOVERY SIMPLE;
DBCC SHRINKFILE ([Tovrelt3_log], 1);
IF @model = N'FULL' ALTER DATABASE [Tovrelt3] SET RECOVERY FULL;
IF @model = N'BULK_LOGGED' ALTER DATABASE [Tovrelt3] SET RECOVERY BULK_LOGGED;
USE [Tovrelt3];
DECLARE @model nvarchar(60) = (SELECT recovery_model_desc FROM sys.databases WHERE database_id = DB_ID());
ALTER DATABASE [Tovrelt3] SET RECOVERY SIMPLE;
DBCC SHRINKFILE ([Tovrelt3_log], 0, TRUNCATEONLY);
IF @model = N'FULL' ALTER DATABASE [Tovrelt3] SET RECOVERY FULL;
IF @model = N'BULK_LOGGED' ALTER DATABASE [Tovrelt3] SET RECOVERY BULK_LOGGED;
SELECT size / 128.0 - CAST(FILEPROPERTY(name, 'SpaceUsed') AS int) / 128.0 AS Nekader FROM sys.database_files WHERE name LIKE '%_log'
SELECT TOP 5 Id, Plaka FROM CIndexData ORDER BY Id DESC
'20261205'
getdate()
INSERT INTO [StokHData] ([FirmaAd], [GC]) VALUES (?, ?)
UPDATE [StokData] SET [NetKg] = ? WHERE [UrunAdi] = ?
SELECT Id, Plaka FROM CIndexData ORDER BY Id DESC LIMIT 5
'2026-12-05'
INSERT INTO "StokHData" ("FirmaAd", "GC") VALUES (?, ?)
