SELECT 1 FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME = ?
SELECT 1 FROM sys.databases WHERE name = ?
CREATE DATABASE [Tovrelt3]
ALTER DATABASE [Tovrelt3] SET RECOVERY SIMPLE;
ALTER DATABASE [Tovrelt3] SET READ_COMMITTED_SNAPSHOT ON WITH ROLLBACK IMMEDIATE;
DECLARE @log int = (SELECT TOP 1 file_id FROM sys.database_files WHERE type_desc = N'LOG' ORDER BY file_id);
DBCC SHRINKFILE (@log, 1) WITH NO_INFOMSGS;
DECLARE @log int = (SELECT TOP 1 file_id FROM sys.database_files WHERE type_desc = N'LOG' ORDER BY file_id);
DBCC SHRINKFILE (@log, 0, TRUNCATEONLY) WITH NO_INFOMSGS;
SELECT CAST(SUM(size) / 128.0 AS float) AS Mb FROM sys.database_files WHERE type_desc = N'LOG'
SELECT TOP 1 size / 128.0 - CAST(FILEPROPERTY(name, 'SpaceUsed') AS int) / 128.0 AS Nekader FROM sys.database_files WHERE type_desc = N'LOG' ORDER BY file_id
IF EXISTS (SELECT 1 FROM sys.columns WHERE object_id = OBJECT_ID(N'dbo.StokData') AND name = N'NetKg' AND system_type_id = TYPE_ID(N'real'))
BEGIN
SET XACT_ABORT ON;
BEGIN TRANSACTION;
DECLARE @default nvarchar(max) = (SELECT definition FROM sys.default_constraints WHERE parent_object_id = OBJECT_ID(N'dbo.StokData') AND parent_column_id = COLUMNPROPERTY(OBJECT_ID(N'dbo.StokData'), N'NetKg', 'ColumnId'));
DECLARE @name sysname = (SELECT name FROM sys.default_constraints WHERE parent_object_id = OBJECT_ID(N'dbo.StokData') AND parent_column_id = COLUMNPROPERTY(OBJECT_ID(N'dbo.StokData'), N'NetKg', 'ColumnId'));
DECLARE @drop nvarchar(max) = N'ALTER TABLE [dbo].[StokData] DROP CONSTRAINT ' + QUOTENAME(@name);
IF @name IS NOT NULL EXEC (@drop);
ALTER TABLE [dbo].[StokData] ALTER COLUMN [NetKg] float;
IF @default IS NOT NULL EXEC (N'ALTER TABLE [dbo].[StokData] ADD DEFAULT ' + @default + N' FOR [NetKg]');
COMMIT TRANSACTION;
SET XACT_ABORT OFF;
END
SELECT TOP 5 Id, Plaka FROM CIndexData ORDER BY Id DESC
'20261205'
getdate()
INSERT INTO [StokHData] ([FirmaAd], [GC]) VALUES (?, ?)
UPDATE [StokData] SET [NetKg] = ? WHERE [UrunAdi] = ?
SELECT 1 FROM [StokData] WITH (UPDLOCK, HOLDLOCK) WHERE [UrunAdi] = ?
CREATE DATABASE [Kantar-1 ]]Şube[]
ALTER DATABASE [Kantar-1] SET RECOVERY SIMPLE;
ALTER DATABASE [Kantar-1] SET READ_COMMITTED_SNAPSHOT ON WITH ROLLBACK IMMEDIATE;
SELECT Id FROM CIndexData WITH (READCOMMITTEDLOCK) WHERE Fisno = ? AND KantarNo = ?
SELECT Id FROM G1IndexData WITH (READCOMMITTEDLOCK) WHERE Plaka = ? AND Fisno = ?
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_StokHData_UrunName' AND object_id = OBJECT_ID(N'dbo.StokHData'))
BEGIN
BEGIN TRY
    CREATE INDEX IX_StokHData_UrunName ON [dbo].[StokHData] (UrunName, Id);
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() <> 1913 THROW;
END CATCH
END
SELECT 1 FROM sys.indexes WHERE name = N'IX_StokHData_UrunName' AND object_id = OBJECT_ID(N'dbo.StokHData')
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_StokData_UrunAdi' AND object_id = OBJECT_ID(N'dbo.StokData'))
BEGIN
BEGIN TRY
    CREATE INDEX IX_StokData_UrunAdi ON [dbo].[StokData] (UrunAdi);
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() <> 1913 THROW;
END CATCH
END
SELECT 1 FROM sys.indexes WHERE name = N'IX_StokData_UrunAdi' AND object_id = OBJECT_ID(N'dbo.StokData')
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_StokData_UrunAdi' AND object_id = OBJECT_ID(N'dbo.StokData'))
BEGIN
BEGIN TRY
    CREATE UNIQUE INDEX IX_StokData_UrunAdi ON [dbo].[StokData] (UrunAdi);
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() <> 1913 THROW;
END CATCH
END
SELECT TOP 1 1 FROM StokData GROUP BY UrunAdi HAVING COUNT(*) > 1
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_UrunData_UrunAdi' AND object_id = OBJECT_ID(N'dbo.UrunData'))
BEGIN
BEGIN TRY
    CREATE INDEX IX_UrunData_UrunAdi ON [dbo].[UrunData] (UrunAdi);
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() <> 1913 THROW;
END CATCH
END
SELECT 1 FROM sys.indexes WHERE name = N'IX_UrunData_UrunAdi' AND object_id = OBJECT_ID(N'dbo.UrunData')
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_UrunData_UrunAdi' AND object_id = OBJECT_ID(N'dbo.UrunData'))
BEGIN
BEGIN TRY
    CREATE UNIQUE INDEX IX_UrunData_UrunAdi ON [dbo].[UrunData] (UrunAdi);
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() <> 1913 THROW;
END CATCH
END
SELECT TOP 1 1 FROM UrunData GROUP BY UrunAdi HAVING COUNT(*) > 1
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_G1IndexData_Plaka' AND object_id = OBJECT_ID(N'dbo.G1IndexData'))
BEGIN
BEGIN TRY
    CREATE INDEX IX_G1IndexData_Plaka ON [dbo].[G1IndexData] (Plaka);
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() <> 1913 THROW;
END CATCH
END
SELECT 1 FROM sys.indexes WHERE name = N'IX_G1IndexData_Plaka' AND object_id = OBJECT_ID(N'dbo.G1IndexData')
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_MusteriData_Ad' AND object_id = OBJECT_ID(N'dbo.MusteriData'))
BEGIN
BEGIN TRY
    CREATE INDEX IX_MusteriData_Ad ON [dbo].[MusteriData] (Ad);
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() <> 1913 THROW;
END CATCH
END
SELECT 1 FROM sys.indexes WHERE name = N'IX_MusteriData_Ad' AND object_id = OBJECT_ID(N'dbo.MusteriData')
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_CIndexData_Plaka' AND object_id = OBJECT_ID(N'dbo.CIndexData'))
BEGIN
BEGIN TRY
    CREATE INDEX IX_CIndexData_Plaka ON [dbo].[CIndexData] (Plaka, Id);
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() <> 1913 THROW;
END CATCH
END
SELECT 1 FROM sys.indexes WHERE name = N'IX_CIndexData_Plaka' AND object_id = OBJECT_ID(N'dbo.CIndexData')
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_CIndexData_Fisno' AND object_id = OBJECT_ID(N'dbo.CIndexData'))
BEGIN
BEGIN TRY
    CREATE INDEX IX_CIndexData_Fisno ON [dbo].[CIndexData] (Fisno, KantarNo);
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() <> 1913 THROW;
END CATCH
END
SELECT 1 FROM sys.indexes WHERE name = N'IX_CIndexData_Fisno' AND object_id = OBJECT_ID(N'dbo.CIndexData')
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_CIndexData_GFisno' AND object_id = OBJECT_ID(N'dbo.CIndexData'))
BEGIN
BEGIN TRY
    CREATE INDEX IX_CIndexData_GFisno ON [dbo].[CIndexData] (GFisno, KantarNo);
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() <> 1913 THROW;
END CATCH
END
SELECT 1 FROM sys.indexes WHERE name = N'IX_CIndexData_GFisno' AND object_id = OBJECT_ID(N'dbo.CIndexData')
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_CIndexData_Irno' AND object_id = OBJECT_ID(N'dbo.CIndexData'))
BEGIN
BEGIN TRY
    CREATE INDEX IX_CIndexData_Irno ON [dbo].[CIndexData] (Irno, KantarNo);
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() <> 1913 THROW;
END CATCH
END
SELECT 1 FROM sys.indexes WHERE name = N'IX_CIndexData_Irno' AND object_id = OBJECT_ID(N'dbo.CIndexData')
SELECT Id, Plaka FROM CIndexData ORDER BY Id DESC LIMIT 5
'2026-12-05'
INSERT INTO "StokHData" ("FirmaAd", "GC") VALUES (?, ?)
SELECT 1 FROM "StokData" WHERE "UrunAdi" = ?
