IF OBJECT_ID(N'dbo.CIndexData', N'U') IS NULL
BEGIN
BEGIN TRY
BEGIN TRANSACTION;
CREATE TABLE [dbo].[CIndexData] (
    [Id] int IDENTITY(1,1) NOT NULL,
    [KantarNo] nvarchar(2),
    [SAd] nvarchar(20),
    [KAd] nvarchar(20),
    [Plaka] nvarchar(20),
    [Irno] nvarchar(9),
    [GFisno] nvarchar(9),
    [CTarih] date DEFAULT (getdate()),
    [GTarih] date,
    [GSaat] nvarchar(9) NULL,
    [CSaat] nvarchar(9) NULL,
    [GeYer] nvarchar(95),
    [CYer] nvarchar(95),
    [IlkKg] real,
    [SonKg] real,
    [NetKg] real,
    [Fisno] nvarchar(9),
    [Mu] nvarchar(150),
    [Cins] nvarchar(40)
);
ALTER TABLE [dbo].[CIndexData] ADD DEFAULT (CONVERT(nvarchar(9),getdate(),(108))) FOR [CSaat];
COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    IF ERROR_NUMBER() <> 2714 THROW;
END CATCH
END

IF OBJECT_ID(N'dbo.G1IndexData', N'U') IS NULL
BEGIN
BEGIN TRY
BEGIN TRANSACTION;
CREATE TABLE [dbo].[G1IndexData] (
    [Id] int IDENTITY(1,1) NOT NULL,
    [KantarNo] nvarchar(2),
    [SAd] nvarchar(20),
    [KAd] nvarchar(20),
    [Plaka] nvarchar(20),
    [Cins] nvarchar(40),
    [Tarih_saat] datetime DEFAULT (getdate()),
    [GeYer] nvarchar(95),
    [Fisno] nvarchar(9),
    [Firma] nvarchar(150),
    [GTarih] date DEFAULT (getdate()),
    [GSaat] nvarchar(9) NULL,
    [Kg] real,
    [Irno] nvarchar(9)
);
ALTER TABLE [dbo].[G1IndexData] ADD DEFAULT (CONVERT(nvarchar(9),getdate(),(108))) FOR [GSaat];
COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    IF ERROR_NUMBER() <> 2714 THROW;
END CATCH
END

IF OBJECT_ID(N'dbo.KulData', N'U') IS NULL
BEGIN
BEGIN TRY
BEGIN TRANSACTION;
CREATE TABLE [dbo].[KulData] (
    [Id] int IDENTITY(1,1) NOT NULL,
    [Ad] nvarchar(150),
    [S] nvarchar(128),
    [P] int
);
COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    IF ERROR_NUMBER() <> 2714 THROW;
END CATCH
END

IF OBJECT_ID(N'dbo.MalData', N'U') IS NULL
BEGIN
BEGIN TRY
BEGIN TRANSACTION;
CREATE TABLE [dbo].[MalData] (
    [Id] int IDENTITY(1,1) NOT NULL,
    [Ad] nvarchar(50),
    [Aciklama] nvarchar(50),
    [Birim] nvarchar(15),
    [Kod] nvarchar(25)
);
COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    IF ERROR_NUMBER() <> 2714 THROW;
END CATCH
END

IF OBJECT_ID(N'dbo.MusteriData', N'U') IS NULL
BEGIN
BEGIN TRY
BEGIN TRANSACTION;
CREATE TABLE [dbo].[MusteriData] (
    [Id] int IDENTITY(1,1) NOT NULL,
    [Ad] nvarchar(150),
    [Adres] nvarchar(200),
    [Vd] nvarchar(30),
    [Vn] nvarchar(20),
    [Tel] nvarchar(15),
    [Yet] nvarchar(250),
    [Kod] nvarchar(25)
);
COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    IF ERROR_NUMBER() <> 2714 THROW;
END CATCH
END

IF OBJECT_ID(N'dbo.SabitData', N'U') IS NULL
BEGIN
BEGIN TRY
BEGIN TRANSACTION;
CREATE TABLE [dbo].[SabitData] (
    [Id] int IDENTITY(1,1) NOT NULL,
    [KantarNo] nvarchar(2),
    [SAd] nvarchar(20),
    [KAd] nvarchar(20),
    [Plaka] nvarchar(20),
    [GeYer] nvarchar(95),
    [Firma] nvarchar(150),
    [GTarih] date DEFAULT (getdate()),
    [GSaat] nvarchar(9) NULL,
    [Kg] real,
    [Fisno] nvarchar(9),
    [Irno] nvarchar(9)
);
ALTER TABLE [dbo].[SabitData] ADD DEFAULT (CONVERT(nvarchar(9),getdate(),(108))) FOR [GSaat];
COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    IF ERROR_NUMBER() <> 2714 THROW;
END CATCH
END

IF OBJECT_ID(N'dbo.StokData', N'U') IS NULL
BEGIN
BEGIN TRY
BEGIN TRANSACTION;
CREATE TABLE [dbo].[StokData] (
    [Id] int IDENTITY(1,1) NOT NULL,
    [Tarih] datetime DEFAULT (getdate()),
    [UrunAdi] nvarchar(40),
    [NetKg] float DEFAULT (0),
    [MinKg] real DEFAULT (0)
);
COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    IF ERROR_NUMBER() <> 2714 THROW;
END CATCH
END

IF OBJECT_ID(N'dbo.StokHData', N'U') IS NULL
BEGIN
BEGIN TRY
BEGIN TRANSACTION;
CREATE TABLE [dbo].[StokHData] (
    [Id] int IDENTITY(1,1) NOT NULL,
    [FirmaAd] nvarchar(150),
    [GC] bit,
    [Plaka] nvarchar(15),
    [UrunName] nvarchar(40),
    [SevkAdres] nvarchar(80) DEFAULT ('-'),
    [Ir_No] nvarchar(9),
    [Tarih] date DEFAULT (getdate()),
    [Saat] nvarchar(12) NULL,
    [CNetKg] real DEFAULT (0),
    [GNetKg] real DEFAULT (0),
    [Kulanici] nvarchar(30),
    [FisNoG] nvarchar(30),
    [FisNoC] nvarchar(30)
);
COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    IF ERROR_NUMBER() <> 2714 THROW;
END CATCH
END

IF OBJECT_ID(N'dbo.UrunData', N'U') IS NULL
BEGIN
BEGIN TRY
BEGIN TRANSACTION;
CREATE TABLE [dbo].[UrunData] (
    [Id] int IDENTITY(1,1) NOT NULL,
    [Tarih] date DEFAULT (getdate()),
    [UrunAdi] nvarchar(50),
    [Oz] nvarchar(50),
    [Birim] nvarchar(15) NULL,
    [Mmik] real DEFAULT (0),
    [Smik] real DEFAULT (0),
    [No] int
);
COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    IF ERROR_NUMBER() <> 2714 THROW;
END CATCH
END

IF OBJECT_ID(N'dbo.RFData', N'U') IS NULL
BEGIN
BEGIN TRY
BEGIN TRANSACTION;
CREATE TABLE [dbo].[RFData] (
    [Id] int IDENTITY(1,1) NOT NULL,
    [SoforAd] nvarchar(50) NULL,
    [Plaka] nvarchar(20) NOT NULL,
    [Firma] nvarchar(150) NULL,
    [Tarih] datetime DEFAULT (getdate()),
    [Etiket] bit DEFAULT (0)
) ON [PRIMARY];
COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    IF ERROR_NUMBER() <> 2714 THROW;
END CATCH
END

IF OBJECT_ID(N'dbo.MySqlOutbox', N'U') IS NULL
BEGIN
BEGIN TRY
BEGIN TRANSACTION;
CREATE TABLE [dbo].[MySqlOutbox] (
    [Id] int IDENTITY(1,1) NOT NULL,
    [KantarNo] nvarchar(10),
    [FisNo] nvarchar(12),
    [Kayit] nvarchar(4000),
    [Tarih] datetime DEFAULT (getdate())
);
COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    IF ERROR_NUMBER() <> 2714 THROW;
END CATCH
END

